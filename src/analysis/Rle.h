#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Decodes the run-length pixel data of a BMP file (RLE8 when bitsPorPixel is 8, RLE4 when
// it is 4) into `filas` rows of `bytesPorFila` bytes at `destino`, row 0 being the first
// row of the stream. Pixels the stream does not paint keep their value.
// Returns false when the stream ends before its end-of-bitmap mark, or a run, a literal
// or a delta would reach outside the ancho x filas picture.
// REQUIRES: destino holds filas * bytesPorFila bytes, and a row holds ancho pixels.
bool DecodificarRle(std::span<const std::uint8_t> flujo, std::int32_t bitsPorPixel,
                    std::int64_t ancho, std::int64_t filas, std::ptrdiff_t bytesPorFila,
                    std::uint8_t* destino);
