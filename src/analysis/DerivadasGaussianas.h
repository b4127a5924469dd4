#pragma once
// Smoothed first and second derivatives of a contour's coordinates: each sequence is
// convolved circularly with the first and second derivatives of a Gaussian of scale
// sigma. The sequence is extended to the convolution length L by repeating its last
// sample; L is the smallest power of two that is at least 2048 and at least the
// number of samples, so contours of any length are smoothed the same way.
//
// Kernels, for lag k in -L/2 .. L/2 - 1 (lags taken modulo L), with
// norm = sqrt(6.2831853) * sigma^3 and e(k) = exp(-k^2 / (2 sigma^2)):
//   g1(k) = -k e(k) / norm,  g2(k) = (k^2 / sigma^2 - 1) e(k) / norm,  both 0 at -L/2.

#include <cstddef>
#include <span>
#include <vector>

struct DerivadasContorno {
    std::vector<double> x1, x2, y1, y2;  // one value per input sample
};

std::size_t LongitudConvolucion(std::size_t muestras);

// Kernel values indexed by lag modulo longitud.
struct NucleosGaussianos {
    std::vector<double> primera, segunda;
};
NucleosGaussianos ConstruirNucleos(double sigma, std::size_t longitud);

// REQUIRES: x.size() == y.size() > 0. Thread-safe.
DerivadasContorno DerivarSuavizado(std::span<const float> x, std::span<const float> y,
                                   double sigma);
