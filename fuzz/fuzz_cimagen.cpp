// libFuzzer target over the BMP loader: any bytes either fail to load and leave the
// image empty, or load into a block whose every pixel the analysis can reach, that the
// grey-level operations and the clean-up process to an end, and that loads back to
// itself.

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "analysis/CImagen.h"

namespace {

void Comprobar(bool condicion) {
    if (!condicion) __builtin_trap();
}

void RecorrerPixeles(const CImagen& imagen) {
    ColorPaleta color;
    std::int32_t indice = 0;
    for (std::int32_t y = 0; y < imagen.Alto(); ++y)
        for (std::int32_t x = 0; x < imagen.Ancho(); ++x) imagen.LeerPixel(x, y, color, indice);
}

void Analizar(CImagen& imagen, std::uint8_t semilla) {
    if (!imagen.EsGris256()) return;
    imagen.NormalizarPaleta();
    imagen.Contraste();
    if (imagen.Umbralizar(semilla % 16) && !imagen.FondoNegro()) imagen.Invertir();
    imagen.Limpiar(semilla % 4);
}

void VuelveACargarse(const CImagen& imagen) {
    CImagen copia;
    Comprobar(copia.Leer(imagen.Bloque()));
    Comprobar(copia.Bloque().size() == imagen.Bloque().size());
    for (std::size_t i = 0; i < imagen.Bloque().size(); ++i)
        Comprobar(copia.Bloque()[i] == imagen.Bloque()[i]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    CImagen imagen;
    if (!imagen.Leer({datos, tamano})) {
        Comprobar(imagen.EstaVacia() && imagen.BitsPorPixel() == 0);
        return 0;
    }
    Comprobar(imagen.Ancho() > 0 && imagen.Alto() > 0);
    const std::size_t filas = static_cast<std::size_t>(imagen.Alto());
    Comprobar(imagen.Fila(0) + imagen.BytesPorFila() * filas <=
              imagen.Bloque().data() + imagen.Bloque().size());
    RecorrerPixeles(imagen);
    VuelveACargarse(imagen);
    Analizar(imagen, tamano > 0 ? datos[tamano - 1] : 0);
    VuelveACargarse(imagen);
    return 0;
}
