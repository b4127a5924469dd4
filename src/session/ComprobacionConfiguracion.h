#pragma once
// The checks of the configuration dialog before anything is applied.

#include <optional>

#include "session/ValoresConfiguracion.h"
#include "settings/Mensaje.h"

class ODatabase;

// The value a check is about, for the front end to put the focus on.
enum class CampoConfiguracion {
    MargenCurvatura,
    MargenDistancia,
    MargenMayor,
    MargenMenor,
    Penalizacion,
    MaxPuntos,
    MargenUmbral,
    NumVecinos,
    UmbralInferior,
    UmbralSuperior,
    DirVistas,
};

struct FalloConfiguracion {
    // The system's text, then on its own paragraph what would be accepted:
    // the range, or for Máximo nº ptos the most points a stored image has.
    Mensaje mensaje;
    CampoConfiguracion campo;
};

// Checks in this order and returns the first failure (warning icon): the
// margins (when read) from 1 to 100, Margen mayor and menor 1-5, the penalty
// 0-10, Máximo nº ptos 2-50 and not below the largest NumPuntos stored,
// Margen umbraliz. 0-255, Nº vecinos 0-3, both curvature thresholds 0-100,
// and a views folder that is named and exists. nullopt when all pass.
std::optional<FalloConfiguracion> ComprobarConfiguracion(ODatabase& db,
                                                         const ValoresConfiguracion& valores);
