/*
 * Sorts its own copy of the values and interpolates at the fractional rank p * (n - 1).
 */
#include "evaluation/Percentil.h"

#include <algorithm>
#include <cmath>

std::optional<double> Percentil(std::vector<double> valores, double p) {
    if (valores.empty()) return std::nullopt;
    std::sort(valores.begin(), valores.end());
    const double posicion = p * static_cast<double>(valores.size() - 1);
    const auto abajo = static_cast<std::size_t>(std::floor(posicion));
    // Clamped for p = 1, where abajo is already the last index.
    const auto arriba = std::min(abajo + 1, valores.size() - 1);
    const double fraccion = posicion - static_cast<double>(abajo);
    return valores[abajo] + fraccion * (valores[arriba] - valores[abajo]);
}
