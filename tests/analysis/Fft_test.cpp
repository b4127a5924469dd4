/*
 * Checks the in-place transform on random complex data for several power-of-two lengths. Directa
 * must match the Fourier sum written out term by term, and Inversa after Directa must give the
 * input back, so the pair includes the division by n.
 */
#include "analysis/Fft.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

std::vector<std::complex<double>> Aleatorios(std::size_t n, unsigned semilla) {
    std::mt19937 g(semilla);
    std::uniform_real_distribution<double> d(-10, 10);
    std::vector<std::complex<double>> v(n);
    for (auto& x : v) x = {d(g), d(g)};
    return v;
}

class Longitudes : public testing::TestWithParam<std::size_t> {};

TEST_P(Longitudes, DirectaIgualALaSumaDeFourier) {
    const std::size_t n = GetParam();
    const auto entrada = Aleatorios(n, 1);
    auto salida = entrada;
    Fft::DeLongitud(n).Directa(salida.data());
    for (std::size_t k = 0; k < n; ++k) {
        std::complex<double> suma;
        // j * k is reduced modulo n while still an integer, which keeps the angle within one turn
        // and its rounding error small: for n = 8, 3 * 5 becomes 7.
        for (std::size_t j = 0; j < n; ++j)
            suma +=
                entrada[j] * std::polar(1.0, -2 * std::numbers::pi * double(j * k % n) / double(n));
        EXPECT_NEAR(std::abs(salida[k] - suma), 0.0, 1e-9) << "k = " << k;
    }
}

TEST_P(Longitudes, InversaDevuelveLaEntrada) {
    const std::size_t n = GetParam();
    const auto entrada = Aleatorios(n, 2);
    auto v = entrada;
    const Fft& fft = Fft::DeLongitud(n);
    fft.Directa(v.data());
    fft.Inversa(v.data());
    for (std::size_t i = 0; i < n; ++i) EXPECT_NEAR(std::abs(v[i] - entrada[i]), 0.0, 1e-11);
}

INSTANTIATE_TEST_SUITE_P(Potencias, Longitudes, testing::Values(2, 8, 64, 2048));

}  // namespace
