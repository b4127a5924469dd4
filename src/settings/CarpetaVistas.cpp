#include "settings/CarpetaVistas.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

std::string Entorno(const char* nombre) {
    const char* valor = std::getenv(nombre);
    return valor ? std::string(valor) : std::string();
}

}  // namespace

// The XDG data folder must be absolute; a relative value is ignored, as the
// default database does.
std::string CarpetaVistasPorDefecto() {
    const std::string xdg = Entorno("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.front() == '/') return xdg + "/trazalia/Vistas";
    const std::string home = Entorno("HOME");
    if (home.empty()) return "";
    return home + "/.local/share/trazalia/Vistas";
}

void CrearCarpetaVistasPorDefecto(const std::string& dirVistas) {
    if (dirVistas.empty() || dirVistas != CarpetaVistasPorDefecto()) return;
    std::error_code ignorado;
    std::filesystem::create_directories(dirVistas, ignorado);
}
