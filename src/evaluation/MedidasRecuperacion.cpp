/*
 * Scores a ranking by counting the relatives in its first places, or by weighing each one by its
 * rank.
 */
#include "evaluation/MedidasRecuperacion.h"

#include <algorithm>

namespace {

int AciertosEn(const Relevancias& orden, int primeros) {
    // Limited to the ranking's length, while PrecisionEn still divides by k: three relatives in a
    // ranking of three give 3/5 at k = 5.
    const auto n = std::min(orden.size(), static_cast<std::size_t>(std::max(primeros, 0)));
    return static_cast<int>(std::count(orden.begin(), orden.begin() + n, true));
}

}  // namespace

double PrecisionEn(const Relevancias& orden, int k) {
    return static_cast<double>(AciertosEn(orden, k)) / k;
}

double OjoDeBuey(const Relevancias& orden, int tamanoClase) {
    return static_cast<double>(AciertosEn(orden, 2 * tamanoClase)) / (tamanoClase - 1);
}

double PrecisionMedia(const Relevancias& orden) {
    double suma = 0;
    int aciertos = 0;
    // For true, false, true the sum is 1/1 + 2/3, and over two relatives the result is about 0.83.
    for (std::size_t i = 0; i < orden.size(); ++i)
        if (orden[i]) suma += static_cast<double>(++aciertos) / static_cast<double>(i + 1);
    return aciertos == 0 ? 0 : suma / aciertos;
}
