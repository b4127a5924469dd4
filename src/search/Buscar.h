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

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "analysis/PuntoCaracteristico.h"
#include "search/ResultadoImagen.h"
#include "settings/COpciones.h"
#include "settings/Mensaje.h"

class CAnalisis;
class CCacheInstantanea;
class ODatabase;

enum class TipoBusqueda { PorFases, Patron };

// One point of a typed model, as integers: curvature in percent of pi, sign
// (0 convex, 1 concave) and distance to the next point (in percent of the
// contour for the phased search, in contour samples for the pattern search).
struct PuntoConsulta {
    int curvatura = 0;
    int signo = 0;
    int distancia = 0;
};

// The example of a search by image: loaded, analysed at the start of the
// search with the request's sigma and the analysis settings.
struct EjemploConsulta {
    std::shared_ptr<const CAnalisis> analisis;
    std::string fichero;
    int ancho = 0;
    int alto = 0;
    // Its points, when it was analysed already with the request's sigma and
    // analysis settings: the search takes them as they are. Only the search
    // itself is then run again, as an evaluation does for every combination
    // of search settings on one analysis.
    std::shared_ptr<const std::vector<PuntoCaracteristico>> puntos;
};

struct PeticionBusqueda {
    TipoBusqueda tipo = TipoBusqueda::PorFases;
    bool mejora = true;                // 1-improvement (phased search)
    bool rotacion = false;             // every query for each rotation (phased search)
    std::optional<std::string> grupo;  // nullopt: all groups
    double sigma = 3.0;
    // Margins, penalty, analysis settings and executor.
    COpciones ajustes;
    std::variant<std::vector<PuntoConsulta>, EjemploConsulta> modelo;
    // In memory: whether this connection's Resultado receives the slots (a
    // later FSQL query over it sees them); false spares writing them.
    bool guardarResultado = true;
    // In memory: the snapshot kept between searches, or nullptr to read one.
    CCacheInstantanea* instantaneas = nullptr;
};

// Why a search gave no result.
enum class CausaFallo { Cancelada, Valor, Analisis, Traduccion, BaseDeDatos, Ocupada, Otra };

struct FalloBusqueda {
    CausaFallo causa = CausaFallo::Otra;
    Mensaje mensaje;  // the system's text, with the icon a dialog shows it with
};

struct ResultadoBusqueda {
    std::vector<ResultadoImagen> slots;  // in slot order, unnamed slots included
    bool resultadoEscrito = false;       // this connection's Resultado holds them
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

struct OpcionesBusqueda;

// The request for the options a front end captured (kind, group, sigma and,
// for a search by image, the loaded example) and the settings. A search by
// data still needs its model (PeticionBusqueda::modelo).
PeticionBusqueda PeticionDeOpciones(const OpcionesBusqueda& opciones, const COpciones& ajustes);

std::variant<ResultadoBusqueda, FalloBusqueda> Buscar(ODatabase& db,
                                                      const PeticionBusqueda& peticion,
                                                      CAvance& avance);
