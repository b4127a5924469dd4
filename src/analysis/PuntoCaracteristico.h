#pragma once

#include <cstdint>

// One characteristic point of a contour: the sample of extreme curvature of a stretch
// whose curvature lies beyond a threshold. Sample indices refer to the contour as
// traced (0 .. n - 1).
struct PuntoCaracteristico {
    std::int32_t inicio = 0;         // first sample of the stretch
    std::int32_t fin = 0;            // last sample; below inicio when the stretch wraps past n - 1
    std::int32_t indice = 0;         // the point itself
    std::int32_t curvatura = 0;      // |curvature| at indice, percent of pi, rounded
    std::int32_t signo = 0;          // 0 convex (high curvature), 1 concave (low)
    std::int32_t distanciaReal = 0;  // samples to the next point (the first after the last)
    std::int32_t distancia = 0;      // distanciaReal in percent of n, rounded
    std::int32_t pixelx = 0;         // column of sample indice
    std::int32_t pixely = 0;         // row of sample indice, as the bitmap stores it

    friend bool operator==(const PuntoCaracteristico&, const PuntoCaracteristico&) = default;
};
