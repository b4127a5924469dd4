// Writes the sample silhouettes used by the registration benchmark:
//   generar_siluetas CARPETA CANTIDAD [LADO [bmp|png|jpg]]

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "collection/Muestras.h"

// Makes the folder, has GenerarMuestras fill it and compares the number of paths returned with the
// number asked for. The exit code is 2 when arguments are missing, 1 when the numbers differ and 0
// otherwise.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "uso: %s CARPETA CANTIDAD [LADO [bmp|png|jpg]]\n", argv[0]);
        return 2;
    }
    const int cantidad = std::atoi(argv[2]);
    const int lado = argc > 3 ? std::atoi(argv[3]) : 256;
    const std::string nombre = argc > 4 ? argv[4] : "bmp";
    // Any name other than png or jpg, a misspelt one included, selects BMP.
    const FormatoMuestras formato = nombre == "png"   ? FormatoMuestras::Png
                                    : nombre == "jpg" ? FormatoMuestras::Jpeg
                                                      : FormatoMuestras::Bmp;
    std::filesystem::create_directories(argv[1]);
    const auto rutas = GenerarMuestras(argv[1], cantidad, lado, formato);
    if (rutas.size() != static_cast<std::size_t>(cantidad)) {
        std::fprintf(stderr, "no se pudieron escribir las siluetas en %s\n", argv[1]);
        return 1;
    }
    return 0;
}
