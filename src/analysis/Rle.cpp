/*
 * Expands a run-length stream into rows of 8-bit or 4-bit pixels. DecodificarRle reads byte pairs
 * as runs or commands, Muestra picks each pixel's value, and Pincel holds the position and bounds
 * the writes. Success requires the end-of-picture command; pixels painted before a failure stay in
 * the destination.
 */
#include "analysis/Rle.h"

namespace {

// Walks the picture as the stream paints it; refuses any pixel outside it.
class Pincel {
public:
    Pincel(std::int32_t bits, std::int64_t ancho, std::int64_t filas, std::ptrdiff_t paso,
           std::uint8_t* destino)
        : bits_(bits), ancho_(ancho), filas_(filas), paso_(paso), destino_(destino) {}

    bool Pintar(std::uint8_t valor) {
        if (x_ >= ancho_ || y_ >= filas_) return false;
        std::uint8_t* fila = destino_ + y_ * paso_;
        if (bits_ == 8) {
            fila[x_] = valor;
        } else {
            std::uint8_t& b = fila[x_ / 2];
            // An even column fills the high half and an odd one the low half, each preserving its
            // neighbour.
            b = (x_ % 2 == 0) ? static_cast<std::uint8_t>((b & 0x0F) | (valor << 4))
                              : static_cast<std::uint8_t>((b & 0xF0) | (valor & 0x0F));
        }
        ++x_;
        return true;
    }

    bool FinDeLinea() {
        x_ = 0;
        // The position just past the last row is allowed, so a stream may end that row before its
        // end command; painting there fails.
        return ++y_ <= filas_;
    }

    bool Desplazar(std::uint8_t dx, std::uint8_t dy) {
        // Offsets are unsigned, so the position only moves forward, and skipped pixels keep what
        // the destination held.
        x_ += dx;
        y_ += dy;
        return x_ <= ancho_ && y_ <= filas_;
    }

private:
    std::int32_t bits_;
    std::int64_t ancho_, filas_;
    std::ptrdiff_t paso_;
    std::uint8_t* destino_;
    std::int64_t x_ = 0, y_ = 0;
};

// Pixel k of a run or literal: a whole byte for RLE8, alternating halves for RLE4.
std::uint8_t Muestra(std::int32_t bits, const std::uint8_t* datos, std::size_t k) {
    if (bits == 8) return datos[k];
    const std::uint8_t b = datos[k / 2];
    return (k % 2 == 0) ? static_cast<std::uint8_t>(b >> 4) : static_cast<std::uint8_t>(b & 0x0F);
}

}  // namespace

bool DecodificarRle(std::span<const std::uint8_t> flujo, std::int32_t bitsPorPixel,
                    std::int64_t ancho, std::int64_t filas, std::ptrdiff_t bytesPorFila,
                    std::uint8_t* destino) {
    Pincel pincel(bitsPorPixel, ancho, filas, bytesPorFila, destino);
    const std::size_t n = flujo.size();
    std::size_t i = 0;
    while (i + 2 <= n) {
        const std::uint8_t cuenta = flujo[i];
        const std::uint8_t valor = flujo[i + 1];
        i += 2;
        if (cuenta > 0) {
            // An encoded run repeats one byte: RLE4 alternates its two halves.
            const std::uint8_t par[2] = {valor, valor};
            // In RLE4, count 5 with byte 0x12 paints 1, 2, 1, 2, 1.
            for (std::size_t k = 0; k < cuenta; ++k)
                if (!pincel.Pintar(Muestra(bitsPorPixel, par, k % 2))) return false;
            continue;
        }
        if (valor == 0) {
            if (!pincel.FinDeLinea()) return false;
        } else if (valor == 1) {
            return true;
        } else if (valor == 2) {
            if (i + 2 > n || !pincel.Desplazar(flujo[i], flujo[i + 1])) return false;
            i += 2;
        } else {
            // Literal pixels, padded to an even number of bytes.
            const std::size_t bytes = bitsPorPixel == 8 ? valor : (valor + 1u) / 2;
            if (i + bytes > n) return false;
            for (std::size_t k = 0; k < valor; ++k)
                if (!pincel.Pintar(Muestra(bitsPorPixel, flujo.data() + i, k))) return false;
            i += bytes + (bytes & 1u);
        }
    }
    // The stream ran out without an end command.
    return false;
}
