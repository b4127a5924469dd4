/*
 * Decides whether the tracer may step from a pixel to a neighbour, using two tables indexed by the
 * move code. Aceptable finds the target, then checks it for white, for edge and for background
 * shared with the start. Blanco is false outside the picture, so the rim counts as background
 * without special cases.
 */
#include "analysis/MovimientosBorde.h"

#include <array>

namespace {

constexpr std::array<Punto, 9> kDesplazamientos{
    {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};

// For each code, the neighbours of p that also touch c (chessboard distance 1 from
// c): four for an edge step, two for a diagonal one.
struct Comunes {
    std::array<Punto, 4> desplazamientos;
    int cuenta;
};

// For code 1 the target is (1, 0), and (0, 1), (1, 1), (0, -1) and (1, -1) touch both ends. Slots
// past cuenta are zero offsets and must not be tested.
constexpr std::array<Comunes, 9> kComunes{{
    {{}, 0},
    {{{{0, 1}, {1, 1}, {0, -1}, {1, -1}}}, 4},
    {{{{1, 0}, {0, 1}}}, 2},
    {{{{1, 0}, {1, 1}, {-1, 0}, {-1, 1}}}, 4},
    {{{{-1, 0}, {0, 1}}}, 2},
    {{{{0, 1}, {-1, 1}, {0, -1}, {-1, -1}}}, 4},
    {{{{-1, 0}, {0, -1}}}, 2},
    {{{{1, 0}, {1, -1}, {-1, 0}, {-1, -1}}}, 4},
    {{{{1, 0}, {0, -1}}}, 2},
}};

Punto Sumar(Punto p, Punto d) { return {p.x + d.x, p.y + d.y}; }

}  // namespace

Punto MovimientosBorde::Vecino(Punto p, int codigo) {
    return Sumar(p, kDesplazamientos[static_cast<std::size_t>(codigo)]);
}

bool MovimientosBorde::EsBorde(Punto p) const {
    return !Blanco({p.x + 1, p.y}) || !Blanco({p.x - 1, p.y}) || !Blanco({p.x, p.y + 1}) ||
           !Blanco({p.x, p.y - 1});
}

bool MovimientosBorde::CompartenFondo(Punto p, int codigo) const {
    const Comunes& comunes = kComunes[static_cast<std::size_t>(codigo)];
    for (int i = 0; i < comunes.cuenta; ++i) {
        if (!Blanco(Sumar(p, comunes.desplazamientos[static_cast<std::size_t>(i)]))) return true;
    }
    return false;
}

bool MovimientosBorde::Aceptable(Punto p, int codigo) const {
    const Punto c = Vecino(p, codigo);
    // Blanco comes first because EsBorde requires a white pixel.
    return Blanco(c) && EsBorde(c) && CompartenFondo(p, codigo);
}
