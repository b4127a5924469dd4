#pragma once
// Grey pictures written in a format other than BMP (the samples of `demo --formato`).

#include <string>

struct RasterGris;

// Writes `raster` (top row first) to `ruta` as an 8-bit grey picture in `formato`
// ("png", "jpg", "tif", "webp"; PNG with Qt's default compression, the others at
// quality 100). False when the format is unknown or the file cannot be written.
bool EscribirGris(const std::string& ruta, const RasterGris& raster, const char* formato);
