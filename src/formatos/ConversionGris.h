#pragma once
// How a decoded picture becomes grey: alpha composited over white, so that a
// transparent background is background; colour by its luminance with the ITU-R
// BT.601 weights 0.299 R + 0.587 G + 0.114 B; all of it on 16 bits per channel and
// the result rounded to 8. An 8-bit value v counts as v * 257, so a grey pixel keeps
// its value exactly and an opaque one is not changed by the alpha.

#include <cstdint>

class QImage;
class CImagen;
struct RasterGris;

// Channels 0..65535, alpha 65535 opaque.
std::uint8_t GrisDeColor16(std::uint32_t rojo, std::uint32_t verde, std::uint32_t azul,
                           std::uint32_t alfa);

inline std::uint8_t GrisDeColor8(std::uint8_t rojo, std::uint8_t verde, std::uint8_t azul,
                                 std::uint8_t alfa = 255) {
    return GrisDeColor16(rojo * 257u, verde * 257u, azul * 257u, alfa * 257u);
}

// Every pixel of `imagen` through the rule above, top row first. Throws
// std::bad_alloc when the raster or a converted copy does not fit.
// REQUIRES: !imagen.isNull().
RasterGris RasterDeImagen(const QImage& imagen);

// The pixels of a palette bitmap (1, 4 or 8 bits) with each colour in use turned grey
// by the rule above, top row first (the block's last row). REQUIRES: a palette depth.
RasterGris RasterDePaleta(const CImagen& imagen);
