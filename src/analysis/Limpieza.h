#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// A black-and-white picture as rows of bytes, row 0 first. A pixel is white when the
// table marks its byte; the clean-up writes 255 for white and 0 for black.
struct RejillaByN {
    std::uint8_t* datos = nullptr;
    std::int32_t ancho = 0;
    std::int32_t alto = 0;
    std::ptrdiff_t paso = 0;  // bytes from one row to the next, >= ancho
};

using TablaBlancos = std::array<bool, 256>;

// The table of a plain buffer: only 255 is white.
TablaBlancos BlancoSolo255();

// White pixels among the eight neighbours of (x, y); a neighbour outside counts black.
// REQUIRES: 0 <= x < ancho, 0 <= y < alto.
std::int32_t ContarVecinosRejilla(const RejillaByN& rejilla, std::int32_t x, std::int32_t y,
                                  const TablaBlancos& blancos = BlancoSolo255());

// The clean-up rules, in passes over rows 0.. and columns 0.., every change taking
// effect at once: a white pixel with at most numVecinos white neighbours becomes black
// (and marks the pass as erasing); otherwise, from its neighbours as read, a horizontal
// or vertical one-pixel line gets thickened towards N (0,+1) or E (+1,0), and a pixel met
// only at a corner gets the edge-sharing pixel N or S (0,-1) between them; targets
// outside the picture are skipped. Passes repeat while one erases, and also stop after a
// pass that leaves the picture as it stood at the end of an earlier pass (or at the
// start), since the rules would then repeat that cycle forever.
void LimpiarRejilla(const RejillaByN& rejilla, std::int32_t numVecinos,
                    const TablaBlancos& blancos = BlancoSolo255());
