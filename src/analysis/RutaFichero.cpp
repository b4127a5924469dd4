/*
 * Splits a path at its last '/': "a/b.bmp" gives "a" and "b.bmp", "/b.bmp" an empty folder.
 */
#include "analysis/RutaFichero.h"

std::string CarpetaDe(const std::string& ruta) {
    const auto barra = ruta.rfind('/');
    return barra == std::string::npos ? std::string() : ruta.substr(0, barra);
}

std::string FicheroDe(const std::string& ruta) {
    const auto barra = ruta.rfind('/');
    return barra == std::string::npos ? ruta : ruta.substr(barra + 1);
}
