/*
 * Prepares what the collection suites share: analysis settings, and grey BMP pictures filled in
 * memory row by row before being written out.
 */
#include "EntornoColeccion.h"

#include <vector>

#include "collection/Muestras.h"

COpciones OpcionesPrueba(const std::string& dirVistas, bool vistas) {
    COpciones o;
    o.AjustesPorDefecto();
    o.guardarContrastada = o.guardarUmbralizada = o.guardarContorno = o.guardarGrafica =
        vistas ? 1 : 0;
    o.dirVistas = dirVistas;
    return o;
}

void DibujarCuadrado(const std::string& ruta, int lado, int x0, int y0, int cuadrado) {
    std::vector<std::uint8_t> pixeles(static_cast<std::size_t>(lado) * lado, 200);
    // The index is not checked, so the square has to fit: by default 10 + 20 = 30, within 40.
    for (int y = y0; y < y0 + cuadrado; ++y)
        for (int x = x0; x < x0 + cuadrado; ++x)
            pixeles[static_cast<std::size_t>(y) * lado + x] = 50;
    ASSERT_TRUE(EscribirBmpGris(ruta, lado, lado, pixeles));
}

void DibujarDegradado(const std::string& ruta) {
    constexpr int kLado = 64;
    std::vector<std::uint8_t> pixeles(kLado * kLado);
    // Column 63 gets 63 * 4 = 252, which still fits a byte.
    for (int y = 0; y < kLado; ++y)
        for (int x = 0; x < kLado; ++x) pixeles[y * kLado + x] = static_cast<std::uint8_t>(x * 4);
    ASSERT_TRUE(EscribirBmpGris(ruta, kLado, kLado, pixeles));
}
