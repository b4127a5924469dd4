#pragma once

#include <cstdint>
#include <vector>

// Brings the bytes of a BMP file into the one layout the analysis works on: 14-byte file
// header, 40-byte information header, the full palette (2, 16 or 256 entries) at offset
// 54, uncompressed bottom-up rows of 4-byte multiples. Other information header sizes
// (52, 56, 108, 124...), palettes shorter than the bit count allows (extended with black
// entries), RLE8/RLE4 data and top-down rows are converted; 16-, 24- and 32-bit files
// keep only their bit-field masks at offset 54. A file already in that layout is left
// byte for byte as it is.
//
// Returns false, leaving `bloque` unspecified, when the bytes are not a readable BMP:
// shorter than its headers, a wrong signature, an information header under 40 bytes, a
// width <= 0, a height of 0, an unsupported bit count or compression, a palette or
// pixel-data offset outside the file, pixel data that starts inside the palette (of the
// colours-used count, or the full count when it is 0), rows that do not fit in it, an RLE stream
// that runs past the file or paints outside the picture, or a block over 2 GiB. May throw
// std::bad_alloc.
bool CanonizarBmp(std::vector<std::uint8_t>& bloque);
