#pragma once

#include <cstdint>

// The application's rounding. For d >= 0: the nearest integer, an exact half going down
// (2.5 -> 2, 2.51 -> 3). Negative values follow the same steps (truncation toward zero),
// so -1.7 gives -1. Values beyond the int32 range saturate; NaN gives 0.
std::int32_t Redondear(double d);

// Redondear limited to 0 .. 255.
std::uint8_t RedondearByte(double d);
