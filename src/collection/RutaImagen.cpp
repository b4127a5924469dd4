#include "collection/RutaImagen.h"

#include <cstdio>

namespace {
constexpr std::size_t kLargoExtension = 4;
constexpr const char* kSufijosVistas[] = {"v2.bmp", "v3.bmp", "v4.bmp", "v5.bmp"};
}  // namespace

std::string CarpetaDe(const std::string& ruta) {
    const auto barra = ruta.rfind('/');
    return barra == std::string::npos ? std::string() : ruta.substr(0, barra);
}

std::string FicheroDe(const std::string& ruta) {
    const auto barra = ruta.rfind('/');
    return barra == std::string::npos ? ruta : ruta.substr(barra + 1);
}

std::string NombreBase(const std::string& fichero) {
    if (fichero.size() <= kLargoExtension) return {};
    return fichero.substr(0, fichero.size() - kLargoExtension);
}

std::string BaseVistas(const std::string& dirVistas, const std::string& fichero) {
    return dirVistas + "/" + NombreBase(fichero);
}

void EliminarVistas(const std::string& base) {
    for (const char* sufijo : kSufijosVistas) std::remove((base + sufijo).c_str());
}
