/*
 * Produces candidate settings for a tuning: two fixed grids, and the neighbours of a given
 * combination. Other functions convert a combination from and to the COpciones record, or write it
 * as command line arguments. They hold no state, and choosing between the candidates is left to
 * the caller.
 */
#include "evaluation/EspacioAjustes.h"

#include <fmt/core.h>

#include <algorithm>

#include "collection/Grupos.h"
#include "settings/COpciones.h"

namespace {

// The grids are full products: five sigmas by three lower and three upper thresholds give 45
// analyses, and three kinds by three margins by three penalties give 27 searches. One more sigma
// adds nine analyses.
constexpr double kSigmas[] = {1.5, 2.0, 3.0, 4.0, 6.0};
constexpr int kUmbrales[] = {5, 10, 20};
// Enough points for the thresholds that keep many regions: a cap only refuses.
constexpr int kMaxPuntosRejilla = 50;
constexpr TipoAjuste kTipos[] = {TipoAjuste::Fases, TipoAjuste::Rotacion, TipoAjuste::Patron};
constexpr int kMargenes[] = {1, 2, 5};
constexpr int kPenalizaciones[] = {0, 5, 10};

bool EnRango(const Combinacion& c) {
    const AjusteBusqueda& b = c.busqueda;
    return c.analisis.sigma >= 0.5 && c.analisis.sigma <= 20 &&
           !AjusteFueraDeRango(c.analisis.analisis) && b.margenMayor >= 1 && b.margenMayor <= 5 &&
           b.margenMenor >= 1 && b.margenMenor <= 5 && b.penalizacion >= 0 && b.penalizacion <= 10;
}

// Each value moved one step either way.
std::vector<Combinacion> Pasos(const Combinacion& c) {
    std::vector<Combinacion> pasos;
    // Starts from a fresh copy of c for each direction, so a candidate differs from it in one
    // value. Seven values give 14 candidates, not yet checked for range; the kind of search,
    // margenUmbral and numVecinos are not moved.
    auto mover = [&](auto cambiar) {
        for (int sentido : {-1, 1}) {
            Combinacion v = c;
            cambiar(v, sentido);
            pasos.push_back(v);
        }
    };
    mover([](Combinacion& v, int s) {
        // AjusteAnalisis compares sigma exactly, so the moved value goes through SigmaMostrada
        // just as CombinacionDe's does.
        v.analisis.sigma = SigmaMostrada(v.analisis.sigma + 0.5 * s);
    });
    mover([](Combinacion& v, int s) { v.analisis.analisis.umbralCurvInferior += 2 * s; });
    mover([](Combinacion& v, int s) { v.analisis.analisis.umbralCurvSuperior += 2 * s; });
    mover([](Combinacion& v, int s) { v.analisis.analisis.maxPuntos += 10 * s; });
    mover([](Combinacion& v, int s) { v.busqueda.margenMayor += s; });
    mover([](Combinacion& v, int s) { v.busqueda.margenMenor += s; });
    mover([](Combinacion& v, int s) { v.busqueda.penalizacion += 2 * s; });
    return pasos;
}

}  // namespace

Combinacion CombinacionDe(const COpciones& o, double sigma) {
    return {{SigmaMostrada(sigma), AjustesDe(o)},
            {TipoAjuste::Fases, o.margenMayor, o.margenMenor, o.penalizacion}};
}

// Sigma and the kind of search are not carried into the result; a caller that needs them must take
// them from the combination.
COpciones OpcionesDe(const Combinacion& c, const COpciones& base) {
    COpciones o = ConAjustes(base, c.analisis.analisis);
    o.margenMayor = c.busqueda.margenMayor;
    o.margenMenor = c.busqueda.margenMenor;
    o.penalizacion = c.busqueda.penalizacion;
    return o;
}

std::vector<AjusteAnalisis> RejillaAnalisis(const Combinacion& base) {
    std::vector<AjusteAnalisis> rejilla;
    for (double sigma : kSigmas)
        for (int inferior : kUmbrales)
            for (int superior : kUmbrales) {
                AjusteAnalisis a = base.analisis;
                a.sigma = sigma;
                a.analisis.umbralCurvInferior = inferior;
                a.analisis.umbralCurvSuperior = superior;
                a.analisis.maxPuntos = kMaxPuntosRejilla;
                rejilla.push_back(a);
            }
    return rejilla;
}

std::vector<AjusteBusqueda> RejillaBusqueda() {
    // One value fills both margins, which keeps the grid at 27 entries where separate margins
    // would give 81. Vecinas can move them apart later.
    std::vector<AjusteBusqueda> rejilla;
    for (TipoAjuste tipo : kTipos)
        for (int margen : kMargenes)
            for (int penalizacion : kPenalizaciones)
                rejilla.push_back({tipo, margen, margen, penalizacion});
    return rejilla;
}

std::vector<Combinacion> Vecinas(const Combinacion& c) {
    // From a penalty of 0 the step to -2 is dropped and the one to 2 stays; a margin of 1 likewise
    // loses its step to 0.
    std::vector<Combinacion> vecinas;
    for (const Combinacion& v : Pasos(c))
        if (EnRango(v)) vecinas.push_back(v);
    return vecinas;
}

const char* NombreTipo(TipoAjuste tipo) {
    switch (tipo) {
        case TipoAjuste::Rotacion:
            return "rotacion";
        case TipoAjuste::Patron:
            return "patron";
        case TipoAjuste::Fases:
            break;
    }
    return "fases";
}

std::string ArgumentosGrupo(const AjusteAnalisis& a) {
    const AjustesAnalisis& x = a.analisis;
    return fmt::format(
        "{} --umbral-inferior {} --umbral-superior {} --max-puntos {} --margen-umbral {} "
        "--num-vecinos {}",
        SigmaComoTexto(a.sigma), x.umbralCurvInferior, x.umbralCurvSuperior, x.maxPuntos,
        x.margenUmbral, x.numVecinos);
}

std::string ArgumentosBusqueda(const AjusteBusqueda& b) {
    // The phased search is written without a flag, so its text starts at --margen-mayor. Rotacion
    // with margins 2 and penalty 5 gives "--rotacion --margen-mayor 2 --margen-menor 2
    // --penalizacion 5".
    const std::string tipo =
        b.tipo == TipoAjuste::Fases ? "" : fmt::format("--{} ", NombreTipo(b.tipo));
    return fmt::format("{}--margen-mayor {} --margen-menor {} --penalizacion {}", tipo,
                       b.margenMayor, b.margenMenor, b.penalizacion);
}
