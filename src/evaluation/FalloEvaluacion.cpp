/*
 * Marks failures as the database's; the overload taking text builds one and delegates to the
 * other.
 */
#include "evaluation/FalloEvaluacion.h"

#include <utility>

FalloOperacion FalloDelEspacio(std::string texto) {
    return FalloDelEspacio(FalloOperacion{CausaFallo::BaseDeDatos, Mensaje{std::move(texto)}});
}

FalloOperacion FalloDelEspacio(FalloOperacion fallo) {
    fallo.falloDeLaBase = true;
    return fallo;
}
