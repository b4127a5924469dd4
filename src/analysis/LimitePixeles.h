#pragma once
// The largest picture an analysis takes, on top of the memory budget: a few
// megabytes of RLE data can declare 20000 x 20000 pixels, and every buffer of
// the pipeline is one byte per pixel or more. Checked from the size a file
// declares, before its pixels are allocated.

#include <cstdint>

inline constexpr std::int64_t kMegapixelesPorDefecto = 100;

// The cap of this process, in megapixels (10^6 pixels); kMegapixelesPorDefecto
// until a front end sets another (trazalia-cli --max-megapixeles). REQUIRES: > 0.
void FijarMaxMegapixeles(std::int64_t megapixeles);
std::int64_t MaxMegapixeles();

// True when a picture of ancho x alto pixels is within the cap.
bool DentroDelLimitePixeles(std::int64_t ancho, std::int64_t alto);
