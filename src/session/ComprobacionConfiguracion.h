#pragma once
// The checks of the configuration dialog before anything is applied.

#include <optional>
#include <string_view>

#include "session/ValoresConfiguracion.h"
#include "settings/Mensaje.h"

class ODatabase;

struct FalloConfiguracion {
    // The system's text, then on its own paragraph what would be accepted:
    // the range, or for Máximo nº ptos the most points a stored image has.
    Mensaje mensaje;
    // The value it is about, for the front end to put the focus on: its row's
    // name in settings/TablaAjustes.h (the dialog's objectName), or
    // kCampoDirVistas.
    std::string_view campo;
};

inline constexpr std::string_view kCampoDirVistas = "dirVistas";

// Checks in this order and returns the first failure (warning icon): each
// number of settings/TablaAjustes.h in its range, in the table's order (the
// margins only when read), Máximo nº ptos also not below the largest
// NumPuntos stored, and then a views folder that is named and exists.
// nullopt when all pass.
std::optional<FalloConfiguracion> ComprobarConfiguracion(ODatabase& db,
                                                         const ValoresConfiguracion& valores);
