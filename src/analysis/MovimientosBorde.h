#pragma once
// The moves of the contour tracer on a black-and-white buffer (white 255, anything
// else black; pixel (x, y) is byte y * ancho + x). Neighbour codes 1..8 are the
// offsets (+1, 0), (+1, +1), (0, +1), (-1, +1), (-1, 0), (-1, -1), (0, -1), (+1, -1).
//
// A move from p to its neighbour c is acceptable when c is inside, white, an edge
// pixel (one of its four edge neighbours outside or black) and shares background with
// p (some neighbour of p next to c is outside or black), so that the step runs along
// the boundary and never cuts through the object.

#include <cstddef>
#include <cstdint>

#include "analysis/CListaPuntos.h"

class MovimientosBorde {
public:
    // The buffer is read, never written, and must outlive this object.
    MovimientosBorde(const std::uint8_t* buffer, std::int32_t ancho, std::int32_t alto)
        : buffer_(buffer), ancho_(ancho), alto_(alto) {}

    // The code tried at attempt k (1..8) after a move of direction d (1..4): from
    // 7, 8, 1, ... for d = 1, from 1 for d = 2, from 3 for d = 3, from 5 for d = 4.
    static int CodigoIntento(int direccion, int intento) {
        const int base = direccion == 1 ? 7 : 2 * direccion - 3;
        return (base + intento - 2) % 8 + 1;
    }
    // Direction of the move along code c: 1 for codes 1, 2; 2 for 3, 4; 3 for 5, 6;
    // 4 for 7, 8.
    static int Direccion(int codigo) { return (codigo + 1) / 2; }
    static Punto Vecino(Punto p, int codigo);
    // The code of the move back: from Vecino(p, codigo) to p.
    static int Opuesto(int codigo) { return (codigo + 3) % 8 + 1; }

    bool Dentro(Punto p) const { return p.x >= 0 && p.y >= 0 && p.x < ancho_ && p.y < alto_; }
    std::size_t Indice(Punto p) const {
        return static_cast<std::size_t>(p.y) * static_cast<std::size_t>(ancho_) +
               static_cast<std::size_t>(p.x);
    }
    bool Blanco(Punto p) const { return Dentro(p) && buffer_[Indice(p)] == 255; }
    bool EsBorde(Punto p) const;  // REQUIRES: Blanco(p)
    bool Aceptable(Punto p, int codigo) const;

private:
    bool CompartenFondo(Punto p, int codigo) const;

    const std::uint8_t* buffer_;
    std::int32_t ancho_;
    std::int32_t alto_;
};
