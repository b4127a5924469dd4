#pragma once
// A black-and-white grid of bytes: white is 255, every other value black. Row y starts
// at pixeles + y * bytesPorFila. Both the analysis image (8 bits, identity grey
// palette) and the contour tracer's buffer are such grids, so the clean-up rules live
// here once for both.

#include <cstddef>
#include <cstdint>

struct RejillaBN {
    std::uint8_t* pixeles = nullptr;
    std::int32_t ancho = 0;
    std::int32_t alto = 0;
    std::ptrdiff_t bytesPorFila = 0;

    std::uint8_t* Fila(std::int32_t y) const { return pixeles + y * bytesPorFila; }
};

inline constexpr std::uint8_t kBlancoBN = 255;
inline constexpr std::uint8_t kNegroBN = 0;

// White pixels among the eight neighbours of (x, y); a neighbour outside counts black.
// REQUIRES: (x, y) inside the grid.
std::int32_t ContarVecinosBlancos(const RejillaBN& rejilla, std::int32_t x, std::int32_t y);

// The clean-up rules, pass after pass, rows 0 .. alto - 1 and columns 0 .. ancho - 1,
// every change taking effect at once. A white pixel with at most numVecinos white
// neighbours becomes black; any other white pixel thickens the thin joints around it
// (reading its eight neighbours once, outside reading black, targets outside skipped):
//   W and E white, N and S black: N white;   N and S white, W and E black: E white;
//   NE white, N and E black: N white;        NW white, N and W black: N white;
//   SE white, S and E black: S white;        SW white, S and W black: S white;
// with E = (+1, 0), N = (0, +1), S = (0, -1), W = (-1, 0).
// Passes stop after one that erases nothing. Because an addition can be erased later
// in the same pass, the picture can also settle into a cycle with something erased
// every pass; so they also stop after a pass that leaves the white pixels as they
// were at the start or at the end of any earlier pass (compared by a 64-bit hash of
// the white set).
void LimpiarRejilla(const RejillaBN& rejilla, std::int32_t numVecinos);
