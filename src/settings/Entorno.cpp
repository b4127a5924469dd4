/*
 * Reads the environment through one getenv wrapper and builds the data folder's path from it.
 */
#include "settings/Entorno.h"

#include <cstdlib>

std::string VariableDeEntorno(const char* nombre) {
    const char* valor = std::getenv(nombre);
    return valor ? std::string(valor) : std::string();
}

std::string CarpetaDatosUsuario() {
    const std::string xdg = VariableDeEntorno("XDG_DATA_HOME");
    // An empty or relative value falls through to HOME.
    if (!xdg.empty() && xdg.front() == '/') return xdg + "/trazalia";
    const std::string home = VariableDeEntorno("HOME");
    if (home.empty()) return "";
    return home + "/.local/share/trazalia";
}
