#pragma once
// The search as one call: a typed request in, the scored slots or the
// failure out. Nothing is shown: each front end shows a failure its own way
// (the dialogs in a message box with its text and icon, the command line on
// stderr with its exit status, evaluar as a figure). Progress goes to a small
// object that also answers whether the caller has cancelled.
//
// Thread: any; the call runs the search on the calling thread (and, in
// memory, on helper threads of its own that it joins before returning).
// Avance is called on the calling thread.

#include <variant>
#include <vector>

#include "search/PeticionBusqueda.h"
#include "search/ResultadoImagen.h"

class ODatabase;
struct OpcionesBusqueda;

struct ResultadoBusqueda {
    std::vector<ResultadoImagen> candidatos;  // in slot order, unnamed slots included
    bool resultadoEscrito = false;            // this connection's Resultado holds them
};

class CAvance {
public:
    virtual ~CAvance() = default;
    // The progress bar's position, 0 to 100, and whether it shows.
    virtual void Progreso(int /*posicion*/, bool /*visible*/) {}
    // The status line.
    virtual void Estado(const std::string& /*texto*/) {}
    // Read before each step; true stops the search there.
    virtual bool Cancelado() const { return false; }
};

// The request for the options a front end captured (kind, group, sigma and,
// for a search by image, the loaded example) and the settings. A search by
// data still needs its model (PeticionBusqueda::modelo).
PeticionBusqueda PeticionDeOpciones(const OpcionesBusqueda& opciones, const COpciones& ajustes);

std::variant<ResultadoBusqueda, FalloBusqueda> Buscar(ODatabase& db,
                                                      const PeticionBusqueda& peticion,
                                                      CAvance& avance);
