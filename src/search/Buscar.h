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

#include <string>
#include <variant>
#include <vector>

#include "search/PeticionBusqueda.h"
#include "search/ResultadoImagen.h"

class ODatabase;
struct OpcionesBusqueda;

struct ResultadoBusqueda {
    std::vector<ResultadoImagen> candidatos;  // in slot order, unnamed slots included
    bool resultadoEscrito = false;            // this connection's Resultado holds them
    // Where the search ran, when the user should know: on the primary because
    // the standby had not replayed this session's writes in time, or again
    // after its server was lost. Also shown on the status line while it runs.
    std::string aviso;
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

// Status line of a search run again after its server was lost.
inline constexpr const char* kAvisoReintento =
    "Se ha perdido la conexión con el servidor de la búsqueda: se repite en otro.";

// The request for the options a front end captured (kind, group, sigma and,
// for a search by image, the loaded example) and the settings. A search by
// data still needs its model (PeticionBusqueda::modelo).
PeticionBusqueda PeticionDeOpciones(const OpcionesBusqueda& opciones, const COpciones& ajustes);

// In memory the search reads on db.ParaBusqueda()'s connection: a standby of
// a collection named by several servers, brought up to date with db's writes
// (db/ODatabase.h), else db itself. When that connection's server is lost
// during the search, the search runs once more on the one
// db.RecuperarBusqueda opens (another standby, or the primary); when none
// answers, the failure is the lost connection's. The SQL executor writes the
// working tables, so it runs on db, the primary, and so does its reservation.
std::variant<ResultadoBusqueda, FalloBusqueda> Buscar(ODatabase& db,
                                                      const PeticionBusqueda& peticion,
                                                      CAvance& avance);
