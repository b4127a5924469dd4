#pragma once
// The checks of the configuration dialog before anything is applied.

#include <optional>

#include "session/ValoresConfiguracion.h"
#include "settings/Mensaje.h"

class ODatabase;

// Checks in this order and returns the message of the first failure (warning
// icon): the margins (when read) from 1 to 100, Margen mayor and menor 1-5,
// the penalty 0-10, Máximo nº ptos 2-50 and not below the largest NumPuntos
// stored, Margen umbraliz. 0-255, Nº vecinos 0-3, both curvature thresholds
// 0-100, and a views folder that is named and exists. nullopt when all pass.
std::optional<Mensaje> ComprobarConfiguracion(ODatabase& db, const ValoresConfiguracion& valores);
