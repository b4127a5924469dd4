/*
 * Derives the default views folder from the user's data folder and creates that one folder on
 * request.
 */
#include "settings/CarpetaVistas.h"

#include <filesystem>
#include <system_error>

#include "settings/Entorno.h"

std::string CarpetaVistasPorDefecto() {
    const std::string datos = CarpetaDatosUsuario();
    return datos.empty() ? "" : datos + "/Vistas";
}

void CrearCarpetaVistasPorDefecto(const std::string& dirVistas) {
    // With no data folder the default is "", so nothing is created.
    if (dirVistas.empty() || dirVistas != CarpetaVistasPorDefecto()) return;
    std::error_code ignorado;
    std::filesystem::create_directories(dirVistas, ignorado);
}
