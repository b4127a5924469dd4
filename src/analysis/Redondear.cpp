/*
 * Rounds by comparing the distances to floor and ceiling, then truncates with saturation; the byte
 * version clamps that result.
 */
#include "analysis/Redondear.h"

#include <cmath>
#include <limits>

namespace {

// A double-to-int32 conversion without undefined behaviour at the edges.
std::int32_t TruncarSaturado(double d) {
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    // NaN fails both range comparisons, so it must be caught before the cast.
    if (std::isnan(d)) return 0;
    if (d <= kMin) return std::numeric_limits<std::int32_t>::min();
    if (d >= kMax) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(d);
}

}  // namespace

std::int32_t Redondear(double d) {
    const double suelo = std::floor(d);
    const double techo = std::ceil(d);
    if (suelo == techo) return TruncarSaturado(d);
    // 2.51 becomes 3.51 and truncates to 3; 2.5 ties and truncates to 2.
    if (d - suelo > techo - d) return TruncarSaturado(d + 1);
    return TruncarSaturado(d);
}

std::uint8_t RedondearByte(double d) {
    const std::int32_t r = Redondear(d);
    if (r > 255) return 255;
    if (r < 0) return 0;
    return static_cast<std::uint8_t>(r);
}
