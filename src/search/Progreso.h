#pragma once
// Moves the front end's progress bar up by v within its range 0 to 100.

#include <algorithm>

#include "search/CInterfazBusqueda.h"

inline void AvanzarProgreso(CInterfazBusqueda& frente, int v) {
    frente.FijarProgreso(std::min(100, frente.PosicionProgreso() + v));
}
