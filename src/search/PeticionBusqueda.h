#pragma once
// What a search is asked to do, typed, and why one gave no result.

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "analysis/PuntoCaracteristico.h"
#include "settings/AjustesAnalisis.h"
#include "settings/COpciones.h"
#include "settings/FalloOperacion.h"
#include "settings/Mensaje.h"
#include "settings/Sigma.h"

class CAnalisis;
class CCacheInstantanea;

enum class TipoBusqueda { PorFases, Patron };

// One point of a typed model, as integers: curvature in percent of pi, sign
// (0 convex, 1 concave) and distance to the next point (in percent of the
// contour for the phased search, in contour samples for the pattern search).
// A value the user typed that is no number at all comes as -1: the search
// refuses it with the same message as one out of range, when it reaches it.
// The ranges of typed values: curvature in percent of pi, distance in percent
// of the contour (in contour samples for a pattern search).
inline constexpr int kMaxCurvatura = 100;
inline constexpr int kMaxDistancia = 100;
inline constexpr int kMaxDistanciaPatron = 50000;

struct PuntoConsulta {
    int curvatura = 0;
    int signo = 0;
    int distancia = 0;
};

// The example of a search by image: loaded, analysed at the start of the
// search with the request's sigma and the analysis settings. The example is
// a snapshot nobody changes once captured, so a front end may load another
// into a new object while a search reads this one.
struct EjemploConsulta {
    std::shared_ptr<const CAnalisis> analisis;  // nullptr: none could be loaded
    std::string fichero;
    int ancho = 0;
    int alto = 0;
    // The analysis settings of the example when they are not the request's
    // (the searched group's own); nullopt: the request's.
    std::optional<AjustesAnalisis> ajustes;
    // Its points, when it was analysed already with the request's sigma and
    // these settings: the search takes them as they are. An evaluation runs
    // every combination of search settings on one analysis this way.
    std::shared_ptr<const std::vector<PuntoCaracteristico>> puntos;
};

struct PeticionBusqueda {
    TipoBusqueda tipo = TipoBusqueda::PorFases;
    bool mejora = true;                // 1-improvement (phased search)
    bool rotacion = false;             // every query for each rotation (phased search)
    std::optional<std::string> grupo;  // nullopt: all groups
    double sigma = kSigmaPorDefecto;
    // Margins, penalty, analysis settings and executor.
    COpciones ajustes;
    std::variant<std::vector<PuntoConsulta>, EjemploConsulta> modelo;
    // In memory: whether this connection's Resultado receives the slots (a
    // later FSQL query over it sees them); false spares writing them.
    bool guardarResultado = true;
    // In memory: the snapshot kept between searches, or nullptr to read one.
    CCacheInstantanea* instantaneas = nullptr;

    bool Patron() const { return tipo == TipoBusqueda::Patron; }
    bool PorDatos() const { return std::holds_alternative<std::vector<PuntoConsulta>>(modelo); }
};

// Why a search gave no result: the failure value of every layer.
using FalloBusqueda = FalloOperacion;
