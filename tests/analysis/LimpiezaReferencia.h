#pragma once

// The clean-up rules transcribed plainly, one pixel at a time, for comparison with the
// fast clean-up (tests and the differential fuzzer).

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/Limpieza.h"

namespace prueba {

// A picture of 0 and 255 bytes, row 0 first; De reads rows written with '#' white
// and '.' black.
struct Rejilla {
    std::int32_t ancho = 0, alto = 0;
    std::vector<std::uint8_t> datos;

    static Rejilla De(const std::vector<std::string>& filas) {
        Rejilla r{static_cast<std::int32_t>(filas[0].size()),
                  static_cast<std::int32_t>(filas.size()),
                  {}};
        for (const auto& f : filas)
            for (char c : f) r.datos.push_back(c == '#' ? 255 : 0);
        return r;
    }
    RejillaByN Vista() { return {datos.data(), ancho, alto, ancho}; }
    bool operator==(const Rejilla&) const = default;
};

// One pass of the rules exactly as stated, one pixel at a time. True when it erased.
bool PasadaReferencia(Rejilla& r, std::int32_t k) {
    auto blanco = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < r.ancho && y < r.alto && r.datos[y * r.ancho + x] == 255;
    };
    auto blanquear = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < r.ancho && y < r.alto) r.datos[y * r.ancho + x] = 255;
    };
    bool borrado = false;
    for (int y = 0; y < r.alto; ++y)
        for (int x = 0; x < r.ancho; ++x) {
            if (!blanco(x, y)) continue;
            const bool E = blanco(x + 1, y), W = blanco(x - 1, y), N = blanco(x, y + 1),
                       S = blanco(x, y - 1), NE = blanco(x + 1, y + 1), NW = blanco(x - 1, y + 1),
                       SE = blanco(x + 1, y - 1), SW = blanco(x - 1, y - 1);
            if (E + W + N + S + NE + NW + SE + SW <= k) {
                r.datos[y * r.ancho + x] = 0;
                borrado = true;
                continue;
            }
            if (W && E && !N && !S) blanquear(x, y + 1);
            if (N && S && !W && !E) blanquear(x + 1, y);
            if (NE && !N && !E) blanquear(x, y + 1);
            if (NW && !N && !W) blanquear(x, y + 1);
            if (SE && !S && !E) blanquear(x, y - 1);
            if (SW && !S && !W) blanquear(x, y - 1);
        }
    return borrado;
}

// Passes until one erases nothing or ends on a picture seen at the end of an earlier one.
Rejilla Referencia(Rejilla r, std::int32_t k) {
    std::vector<std::vector<std::uint8_t>> vistos{r.datos};
    while (PasadaReferencia(r, k) &&
           std::find(vistos.begin(), vistos.end(), r.datos) == vistos.end())
        vistos.push_back(r.datos);
    return r;
}

}  // namespace prueba
