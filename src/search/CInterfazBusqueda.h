#pragma once
// What the engine sees of the caller of one search: the request, the run
// flag, the status line and progress bar, and where a failure goes. The
// engine never shows anything itself; Buscar (search/Buscar.h) implements
// this over the caller's CAvance, a test with a recorder.
//
// Thread: the engine calls it from the thread that runs the search.

#include <string>

#include "search/PeticionBusqueda.h"

class CInterfazBusqueda {
public:
    virtual ~CInterfazBusqueda() = default;

    virtual const PeticionBusqueda& Peticion() const = 0;

    // Run flag: true while the search may go on. Read before each query step;
    // a stale read only delays the stop by one step.
    virtual bool EnMarcha() const = 0;

    // Status line (empty clears it).
    virtual void EstadoBusqueda(const std::string& texto) = 0;

    // Progress bar, range 0 to 100. The engine advances it by reading the
    // position and writing the new one.
    virtual int PosicionProgreso() const = 0;
    virtual void FijarProgreso(int posicion) = 0;
    virtual void MostrarProgreso(bool visible) = 0;

    // The failure that ends the search; the engine returns right after.
    virtual void Fallar(const FalloBusqueda& fallo) = 0;
};
