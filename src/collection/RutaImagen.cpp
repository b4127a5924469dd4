#include "collection/RutaImagen.h"

#include <cstdio>

#include "analysis/VistasAnalisis.h"

namespace {
constexpr const char* kSufijosVistas[] = {"v2.bmp", "v3.bmp", "v4.bmp", "v5.bmp"};
}  // namespace

void EliminarVistas(const std::string& dirVistas, const std::string& fichero) {
    for (const char* sufijo : kSufijosVistas)
        std::remove(RutaVista(dirVistas, fichero, sufijo).c_str());
}
