#pragma once
// The tracer's search for a closed boundary through one start pixel: a depth-first
// search over acceptable moves (MovimientosBorde) that tries each pixel's neighbours
// in the order set by the direction it was entered from and stops at the first move
// back onto the start pixel.
//
// The plain search forgets a pixel when it backtracks past it, so that another branch
// may try it again; on thin slivers and noise that takes exponential time. Here a
// pixel stays marked once visited. A pixel whose subtree failed cannot reach the start
// avoiding the pixels that were on the path then; every route from it would have to
// pass a pixel of the path that is still there, or one that failed itself, so trying it
// again from a later branch fails as well. Skipping it leaves the search's choices,
// and so the closed path it finds, exactly those of the plain search, in time linear
// in the buffer. The depth lives on an explicit stack.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/BytesPrestados.h"
#include "analysis/CListaPuntos.h"
#include "analysis/MovimientosBorde.h"

class BusquedaCierre {
public:
    // The buffer must stay unchanged while Buscar runs and outlive this object.
    BusquedaCierre(const std::uint8_t* buffer, std::int32_t ancho, std::int32_t alto);
    ~BusquedaCierre();
    BusquedaCierre(const BusquedaCierre&) = delete;
    BusquedaCierre& operator=(const BusquedaCierre&) = delete;

    // Searches from `inicio` (a white pixel). True when the boundary closed: Camino()
    // then holds the closed path, the start pixel at both ends, the newest entry first.
    bool Buscar(Punto inicio);
    const CListaPuntos& Camino() const { return camino_; }
    // Candidates examined by the last search; at most eight per pixel.
    std::int64_t Trabajo() const { return trabajo_; }

private:
    struct Marco {
        Punto p;
        std::uint8_t direccion;
        std::uint8_t intento;
    };

    void Avanzar(Punto c, int direccion);
    int SiguienteCandidato(Marco& marco);
    void Retroceder();
    void OlvidarVisitas();

    MovimientosBorde movimientos_;
    std::int64_t pixeles_;
    Punto inicio_;
    CListaPuntos camino_;
    std::vector<Marco> marcos_;
    // One mark per pixel, all clear between searches (each clears what it set), so the
    // thread's reserve can be handed on without clearing it.
    BytesPrestados marcas_;
    std::span<std::uint8_t> visitado_;
    std::vector<std::size_t> visitas_;
    std::int64_t trabajo_ = 0;
};
