/*
 * Rounds once, after adding: c 50, penalizacion 20 and p 4 give 10 + 25 = 35.
 */
#include "search/Penalizacion.h"

#include "analysis/Redondear.h"

int CalcularPenalizacion(int c, int p, int penalizacion) {
    return Redondear(c / 100.0 * penalizacion + 100.0 / p);
}
