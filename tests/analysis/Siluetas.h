/*
 * Draws small test pictures in memory and runs the contour tracer on them. Lienzo's drawing calls
 * return the canvas itself, so they can be chained, and later ones overwrite earlier ones. The
 * finished canvas goes either to EnGris, for rows of palette indexes, or to Trazar, for a contour
 * result with its points.
 */
#pragma once

// Black-and-white pictures drawn in the tests: a byte per pixel, 255 object, 0 ground,
// row 0 first (the first row of a bottom-up file).

#include <cstdint>
#include <random>
#include <vector>

#include "GeneradorBmp.h"
#include "analysis/CContorno.h"

namespace prueba {

struct Lienzo {
    std::int32_t ancho;
    std::int32_t alto;
    std::vector<std::uint8_t> bytes;

    Lienzo(std::int32_t w, std::int32_t h)
        : ancho(w), alto(h), bytes(static_cast<std::size_t>(w) * h, 0) {}

    // There is no bounds check: x must be in 0 to ancho - 1 and y in 0 to alto - 1. Pixel and
    // Rectangulo rely on this, so a rectangle has to fit whole inside the canvas.
    std::uint8_t& En(std::int32_t x, std::int32_t y) {
        return bytes[static_cast<std::size_t>(y) * ancho + x];
    }
    Lienzo& Pixel(std::int32_t x, std::int32_t y, std::uint8_t v = 255) {
        En(x, y) = v;
        return *this;
    }
    Lienzo& Rectangulo(std::int32_t x0, std::int32_t y0, std::int32_t w, std::int32_t h,
                       std::uint8_t v = 255) {
        for (std::int32_t y = y0; y < y0 + h; ++y)
            for (std::int32_t x = x0; x < x0 + w; ++x) En(x, y) = v;
        return *this;
    }
    // Scans the canvas itself, so a disc that sticks out is simply cut at the edges. The rim
    // counts: radius 1 around (2, 2) paints five pixels.
    Lienzo& Disco(double cx, double cy, double r, std::uint8_t v = 255) {
        for (std::int32_t y = 0; y < alto; ++y)
            for (std::int32_t x = 0; x < ancho; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) En(x, y) = v;
        return *this;
    }
    // Each pixel white with probability 1/2.
    Lienzo& Ruido(std::uint32_t semilla) {
        // The generator's sequence is fixed by the standard, so a seed gives the same picture on
        // every platform.
        std::mt19937 g(semilla);
        for (auto& b : bytes) b = (g() & 1u) ? 255 : 0;
        return *this;
    }
};

// The picture as grey palette indexes: objeto where the canvas is white, fondo elsewhere.
inline Pixeles EnGris(const Lienzo& l, std::uint8_t fondo, std::uint8_t objeto) {
    Pixeles px(static_cast<std::size_t>(l.alto), std::vector<std::uint8_t>(l.ancho, fondo));
    for (std::int32_t y = 0; y < l.alto; ++y)
        for (std::int32_t x = 0; x < l.ancho; ++x)
            if (l.bytes[static_cast<std::size_t>(y) * l.ancho + x] == 255) px[y][x] = objeto;
    return px;
}

struct Trazado {
    CContorno::Resultado resultado;
    std::vector<Punto> muestras;
};

// Preparar has to come before Trazar. The points are copied out because the tracer that holds them
// is destroyed on return.
inline Trazado Trazar(Lienzo& l, std::int32_t numVecinos = 2) {
    CContorno contorno;
    contorno.Preparar(l.bytes, l.ancho, l.alto, numVecinos);
    Trazado t{contorno.Trazar(l.bytes), {}};
    for (std::int64_t i = 0; i < contorno.Contorno().Cuenta(); ++i)
        t.muestras.push_back(contorno.Contorno()[i]);
    return t;
}

}  // namespace prueba
