#pragma once
// The checks of the configuration dialog before anything is applied.

#include <optional>

#include "session/ValoresConfiguracion.h"
#include "settings/Mensaje.h"

class ODatabase;

// Checks in this order and returns the message of the first failure (warning
// icon): each number of settings/TablaAjustes.h in its range, in the table's
// order (the margins only when read), Máximo nº ptos also not below the
// largest NumPuntos stored, and then a views folder that is named and exists.
// nullopt when all pass.
std::optional<Mensaje> ComprobarConfiguracion(ODatabase& db, const ValoresConfiguracion& valores);
