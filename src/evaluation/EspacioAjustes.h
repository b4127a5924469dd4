#pragma once
// The settings `evaluar --ajustar` tries: a combination of an analysis
// setting (sigma and the analysis settings a group keeps) and a search
// setting (the kind of search, the point margins and the penalty). A coarse
// grid comes first; then each value of the best one is moved a step either
// way while that improves it.

#include <compare>
#include <string>
#include <vector>

#include "settings/AjustesAnalisis.h"
#include "settings/Sigma.h"
#include "settings/TablaAjustes.h"

class COpciones;

struct AjusteAnalisis {
    double sigma = kSigmaPorDefecto;
    AjustesAnalisis analisis;
    // NOLINTNEXTLINE(modernize-use-nullptr): misreads the comparison it synthesises
    auto operator<=>(const AjusteAnalisis&) const = default;
};

enum class TipoAjuste { Fases, Rotacion, Patron };

struct AjusteBusqueda {
    TipoAjuste tipo = TipoAjuste::Fases;  // phased with 1-improvement, or rotation, or pattern
    int margenMayor = AjusteDe("margenMayor").defecto;
    int margenMenor = AjusteDe("margenMenor").defecto;
    int penalizacion = AjusteDe("penalizacion").defecto;
    // NOLINTNEXTLINE(modernize-use-nullptr): misreads the comparison it synthesises
    auto operator<=>(const AjusteBusqueda&) const = default;
};

struct Combinacion {
    AjusteAnalisis analisis;
    AjusteBusqueda busqueda;
    // NOLINTNEXTLINE(modernize-use-nullptr): misreads the comparison it synthesises
    auto operator<=>(const Combinacion&) const = default;
};

// The combination a session starts with: the record's analysis settings and
// margins, a new group's sigma, and the phased search with 1-improvement.
Combinacion CombinacionDe(const COpciones& opciones, double sigma);

// The record with the combination's analysis settings, margins and penalty.
COpciones OpcionesDe(const Combinacion& c, const COpciones& base);

// The coarse grid of analysis settings, each searched as `base` searches;
// the margin-umbral and neighbour count stay `base`'s.
std::vector<AjusteAnalisis> RejillaAnalisis(const Combinacion& base);

// The coarse grid of search settings.
std::vector<AjusteBusqueda> RejillaBusqueda();

// The combinations one step away from `c` on one value each, in range.
std::vector<Combinacion> Vecinas(const Combinacion& c);

// "fases", "rotacion" or "patron".
const char* NombreTipo(TipoAjuste tipo);

// The options of trazalia-cli that give the combination: the group's
// ("3.00 --umbral-inferior 5 ...", for grupo anadir) and the search's
// ("--rotacion --margen-mayor 2 ...", for buscar imagen).
std::string ArgumentosGrupo(const AjusteAnalisis& a);
std::string ArgumentosBusqueda(const AjusteBusqueda& b);
