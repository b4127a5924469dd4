/*
 * Checks the smoothed first and second derivatives from DerivarSuavizado against a plain circular
 * convolution. Directa sums the kernel samples of Nucleo over one full period, whose length comes
 * from LongitudConvolucion. The parameterised test then compares the x and y results of both
 * orders, sample by sample.
 */
#include "analysis/DerivadasGaussianas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// Expected lengths are powers of two with a floor of 2048: an exact fit stays, one sample more
// doubles it.
TEST(DerivadasGaussianas, LongitudDeLaConvolucion) {
    EXPECT_EQ(LongitudConvolucion(1), 2048u);
    EXPECT_EQ(LongitudConvolucion(2048), 2048u);
    EXPECT_EQ(LongitudConvolucion(2049), 4096u);
    EXPECT_EQ(LongitudConvolucion(5000), 8192u);
}

// Kernel value at lag k (-L/2 .. L/2 - 1) straight from the definition.
double Nucleo(int orden, long k, long longitud, double sigma) {
    // Lag -L/2 has no partner at +L/2, so a zero weight keeps the kernel symmetric.
    if (k == -longitud / 2) return 0.0;
    const double i = static_cast<double>(k);
    const double e = std::exp(-i * i / (2 * sigma * sigma));
    const double norma = std::sqrt(6.2831853) * sigma * sigma * sigma;
    return orden == 1 ? -i * e / norma : (i * i / (sigma * sigma) - 1) * e / norma;
}

// D(j) = sum over k of g(k) * S((j - k) mod L), S the sequence extended by its last
// sample: the direct O(n L) sum.
std::vector<double> Directa(const std::vector<float>& s, int orden, double sigma) {
    const long n = static_cast<long>(s.size());
    const long l = static_cast<long>(LongitudConvolucion(s.size()));
    std::vector<double> d(s.size());
    for (long j = 0; j < n; ++j) {
        double suma = 0;
        for (long k = -l / 2; k < l / 2; ++k) {
            // In C++ % keeps the sign of the dividend: for j = 0, k = 5, L = 2048 it gives -5, and
            // adding L makes 2043.
            const long m = ((j - k) % l + l) % l;
            suma += Nucleo(orden, k, l, sigma) * (m < n ? s[m] : s[n - 1]);
        }
        d[j] = suma;
    }
    return d;
}

struct Caso {
    std::size_t muestras;
    double sigma;
};

class ContraLaSumaDirecta : public testing::TestWithParam<Caso> {};

TEST_P(ContraLaSumaDirecta, LasCuatroDerivadasCoinciden) {
    std::mt19937 g(7);
    std::uniform_int_distribution<int> d(0, 500);
    std::vector<float> x(GetParam().muestras), y(GetParam().muestras);
    for (auto& v : x) v = static_cast<float>(d(g));
    for (auto& v : y) v = static_cast<float>(d(g));
    const double sigma = GetParam().sigma;
    const DerivadasContorno r = DerivarSuavizado(x, y, sigma);
    const std::pair<const std::vector<double>*, std::vector<double>> pares[] = {
        {&r.x1, Directa(x, 1, sigma)},
        {&r.x2, Directa(x, 2, sigma)},
        {&r.y1, Directa(y, 1, sigma)},
        {&r.y2, Directa(y, 2, sigma)}};
    for (const auto& [fft, directa] : pares) {
        ASSERT_EQ(fft->size(), directa.size());
        // Tolerance is absolute near zero and relative for large values: 1e-9 at 0, 1.01e-7 at
        // 100.
        for (std::size_t j = 0; j < directa.size(); ++j)
            ASSERT_NEAR((*fft)[j], directa[j], 1e-9 * (1 + std::fabs(directa[j]))) << "j = " << j;
    }
}

// 2048 samples fill the period with no extension; 2500 need 4096.
INSTANTIATE_TEST_SUITE_P(Tabla, ContraLaSumaDirecta,
                         testing::Values(Caso{1, 3}, Caso{76, 1}, Caso{100, 3}, Caso{300, 7.5},
                                         Caso{2048, 3}, Caso{2500, 2}));

}  // namespace
