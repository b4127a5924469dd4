#pragma once
// The outer boundary of the object in a black-and-white buffer (white 255 = object,
// anything else background; width x height bytes, row after row from row 0).
//
// The tracer starts at the first white pixel in row-major order and follows the
// boundary (BusquedaCierre) until it comes back to that pixel. A closed path shorter
// than LongitudMinima() is a noise blob: its pixels are erased, the clean-up rules run
// again with numVecinos, and the search goes on from the next white pixel; a start
// pixel from which no boundary closes is erased likewise. The contour starts at the
// accepted boundary's lowest-row, lowest-column pixel and runs counter-clockwise when
// rows grow upward (convex parts get positive curvature).
//
// Each search is linear in the buffer. A picture of noise may still need a search per
// white pixel, so the whole trace gives up (no contour) once it has spent a work
// budget far above what ordinary pictures need.

#include <cstdint>
#include <span>

#include "analysis/CListaPuntos.h"

class CContorno {
public:
    enum Resultado : std::int32_t { kExito = 0, kSinContorno = 1 };

    // 1 below five white pixels, else 4 * ((floor(sqrt(2 * blancos)) - 1) / 2).
    static std::int64_t LongitudMinimaPara(std::int64_t blancos);

    // Counts the white bytes and empties the contour.
    // REQUIRES: ancho, alto >= 0, buffer.size() == ancho * alto.
    void Preparar(std::span<const std::uint8_t> buffer, std::int32_t ancho, std::int32_t alto,
                  std::int32_t numVecinos);

    // Traces the contour, erasing pixels of the buffer as it discards blobs and start
    // pixels. REQUIRES: the buffer given to Preparar.
    Resultado Trazar(std::span<std::uint8_t> buffer);

    // After kExito: the n samples in contour order, entry 0 the start pixel.
    const CListaPuntos& Contorno() const { return contorno_; }
    std::int64_t Blancos() const { return blancos_; }
    std::int64_t LongitudMinima() const { return longitudMinima_; }

private:
    void DescartarMancha(std::span<std::uint8_t> buffer, const CListaPuntos& camino);

    std::int32_t ancho_ = 0;
    std::int32_t alto_ = 0;
    std::int64_t blancos_ = 0;
    std::int64_t longitudMinima_ = 1;
    std::int32_t numVecinos_ = 0;
    std::int64_t trabajo_ = 0;
    CListaPuntos contorno_;
};
