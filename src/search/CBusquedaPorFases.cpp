/*
 * Scores stored images against a model of n_ points in phases set by their point count: n_ and
 * more, then fewer, then, with mejora_, those one point away from n_, tried once for each point
 * that can be left out. The phases share the working tables and the candidate table: each copies
 * its candidates, queries them, moves the fill on by the query's count and empties the working
 * tables for the next. A query that returns -1 ends the search, and Resultado is written after the
 * last phase.
 */
#include "search/CBusquedaPorFases.h"

#include "search/CConsultaSimilitud.h"
#include "search/CContextoBusqueda.h"
#include "search/CInterfazBusqueda.h"
#include "search/CReduccion.h"
#include "search/CTablaCandidatos.h"
#include "search/Progreso.h"
#include "settings/COpciones.h"

// The point count and the margins are copied here once, so the model must have been read before
// this object is built.
CBusquedaPorFases::CBusquedaPorFases(CContextoBusqueda& contexto)
    : c_(contexto),
      n_(contexto.modelo.NumPuntos()),
      mayor_(contexto.opciones.margenMayor),
      menor_(contexto.opciones.margenMenor),
      mejora_(contexto.frente.Peticion().mejora) {}

bool CBusquedaPorFases::Ejecutar() {
    ReiniciarPenalizaciones();
    c_.tablas.VaciarCandidatos();
    if (!Fase1() || !Fase2() || (mejora_ && !Fase3())) return false;
    c_.frente.MostrarProgreso(false);
    c_.frente.EstadoBusqueda("");
    c_.tablas.EscribirResultados(*c_.tabla);
    return true;
}

void CBusquedaPorFases::ReiniciarPenalizaciones() {
    // With 20 points, menor_ 3 and mayor_ 4, this covers the sizes 17 to 24.
    c_.tablas.ReiniciarPenalizaciones(n_ - menor_, n_ + mayor_);
}

bool CBusquedaPorFases::Fase1() {
    CReduccion reduccion(c_.db, c_.tablas, c_.opciones.penalizacion);
    // With the improvement on, the lower bound rises from n_ to n_ + 1, for 20 points from 20 to
    // 21, which leaves images one point larger to MejoraSuperior. Those of exactly n_ points come
    // from the next call.
    reduccion.CopiarCandidatosMayores(mejora_ ? n_ + 1 : n_, n_ + mayor_, 0, n_);
    c_.tablas.CopiarCandidatosIguales(n_);
    c_.tablas.DarEstadisticasCandidatos();
    c_.frente.EstadoBusqueda("Fase 1: Imágenes mayores e iguales.");
    CConsultaSimilitud consulta(c_.frente, c_.traductor, c_.tablas, *c_.tabla);
    const int r = consulta.ConsultarModelo(c_.modelo, n_, true);
    if (r == -1) return false;
    c_.tabla->AvanzarLlenado(r);
    // Fase2 copies one size at a time and counts on finding no candidates left from this phase.
    c_.tablas.VaciarCandidatos();
    c_.frente.FijarProgreso(0);
    c_.frente.EstadoBusqueda("Fase 2: Imágenes menores.");
    return true;
}

bool CBusquedaPorFases::Fase2() {
    CReduccion reduccion(c_.db, c_.tablas, c_.opciones.penalizacion);
    CConsultaSimilitud consulta(c_.frente, c_.traductor, c_.tablas, *c_.tabla);
    // With the improvement on, size n_ - 1 is left out here because MejoraInferior scores it.
    for (int i = mejora_ ? 2 : 1; i <= menor_; ++i) {
        AvanzarProgreso(c_.frente, 100 / (menor_ - i + 1) + 1);
        // A size without images is skipped before the model is reduced, so there is nothing to
        // empty.
        if (c_.tablas.CopiarCandidatosIguales(n_ - i) <= 0) continue;
        reduccion.ReducirModelo(c_.modelo, n_ - i, n_);
        const int r = consulta.ConsultarModeloReducido(n_ - i);
        if (r == -1) return false;
        c_.tabla->AvanzarLlenado(r);
        // Each size reduces the full model afresh, so the reduced points of this one must be gone
        // before the next.
        c_.tablas.VaciarModelo();
        c_.tablas.VaciarCandidatos();
    }
    return true;
}

bool CBusquedaPorFases::Fase3() {
    c_.frente.FijarProgreso(0);
    c_.frente.EstadoBusqueda("Fase 3: 1-Mejora superior.");
    if (!MejoraSuperior()) return false;
    c_.frente.EstadoBusqueda("Fase 3: 1-Mejora inferior.");
    return MejoraInferior();
}

bool CBusquedaPorFases::MejoraSuperior() {
    std::string error;
    const std::optional<bool> existen = c_.tablas.ExistenConPuntos(n_ + 1, &error);
    if (!existen) {
        c_.ErrorBaseDatos(error);
        return false;
    }
    if (!*existen) {
        // Each of the two improvements stands for about half of the bar, so skipping this one
        // leaves it at the middle.
        c_.frente.FijarProgreso(50);
        return true;
    }
    CReduccion reduccion(c_.db, c_.tablas, c_.opciones.penalizacion);
    CConsultaSimilitud consulta(c_.frente, c_.traductor, c_.tablas, *c_.tabla);
    // Typed points never drop a candidate's last point; an analysed example
    // tries all n + 1 positions.
    const bool tecleado = c_.frente.Peticion().PorDatos();
    const int posiciones = tecleado ? n_ : n_ + 1;
    // Each position starts from the same images: they are read once.
    const CReduccion::Mayores mayores = reduccion.LeerMayores(n_, n_ + 1);
    int r = 0;
    for (int k = 1; k <= posiciones; ++k) {
        reduccion.CopiarMayores(mayores, k, n_);
        r = consulta.ConsultarModelo(c_.modelo, n_, false);
        if (r == -1) return false;
        // Each position is a trial of its own: candidates or penalties left from one would mix
        // into the next.
        c_.tablas.VaciarCandidatos();
        ReiniciarPenalizaciones();
        // Both improvements share the bar, hence 2 * n_: 20 points give steps of 100 / 40 + 1 = 3.
        // Above 50 points the division gives 0, and the added 1 keeps the bar moving.
        AvanzarProgreso(c_.frente, 100 / (2 * n_) + 1);
    }
    // All passes score the same images, so the fill moves on once, by the last pass's count. Doing
    // it inside the loop would advance it again for each position.
    c_.tabla->AvanzarLlenado(r);
    return true;
}

bool CBusquedaPorFases::MejoraInferior() {
    CReduccion reduccion(c_.db, c_.tablas, c_.opciones.penalizacion);
    CConsultaSimilitud consulta(c_.frente, c_.traductor, c_.tablas, *c_.tabla);
    const auto avanzar = [&] { AvanzarProgreso(c_.frente, 100 / (2 * n_) + 1); };
    // Only the model changes from one pass to the next (a query leaves
    // PuntoCons as it found it), so the candidates are copied once and each
    // pass's query is read on other connections while the next pass's model
    // is reduced here.
    const auto preparar = [&](int k) -> std::optional<CConsultaSimilitud::PasoReducido> {
        if (!c_.frente.EnMarcha()) return std::nullopt;
        reduccion.QuitarPuntoModelo(c_.modelo, n_ - 1, k);
        // The step is built while the reduced model is still in its working table, so this has to
        // come before VaciarModelo.
        CConsultaSimilitud::PasoReducido paso{consulta.ModeloReducido(n_ - 1),
                                              c_.tablas.Candidatos()};
        c_.tablas.VaciarModelo();
        ReiniciarPenalizaciones();
        return paso;
    };
    int r = 0;
    if (c_.tablas.CopiarCandidatosIguales(n_ - 1) > 0) {
        r = consulta.ConsultarPasos(n_, preparar, avanzar);
        if (r == -1) return false;
    } else {
        // Without images of n_ - 1 points the bar still makes its n_ steps, and r stays 0, so the
        // fill does not move.
        for (int k = 1; k <= n_; ++k) avanzar();
    }
    c_.tablas.VaciarCandidatos();
    c_.tabla->AvanzarLlenado(r);
    return true;
}
