#pragma once
// The queries of an evaluation: each image searched for as `buscar imagen`
// searches (one call of search/Buscar.h, its list from the returned slots),
// on several connections at once. Each connection is a lane that takes the
// next query until none is left, one search at a time.
//
// The SQL executor's working tables are shared by every connection to a
// database, which its reservation enforces: with it, lanes must be
// connections to different databases, or a single one.
//
// Thread: Ejecutar on one thread; Cancelar from any thread, also while
// Ejecutar runs. The progress callback runs on the lanes' threads, one call
// at a time.

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "evaluation/FalloEvaluacion.h"
#include "search/ListaResultados.h"
#include "search/OpcionesBusqueda.h"

class COpciones;
class ODatabase;

struct ConsultaHecha {
    std::vector<FilaResultado> lista;     // the whole results list
    double milisegundos = 0;              // from loading the example to the list
    std::optional<FalloOperacion> fallo;  // why it failed; the text names no file
};

class CConsultasEvaluacion {
public:
    using Avance = std::function<void(int hechas, int total)>;

    // The searches read `ajustes` (margins, penalty, analysis); it must
    // outlive this object and stay unchanged while Ejecutar runs.
    explicit CConsultasEvaluacion(const COpciones& ajustes) : ajustes_(ajustes) {}

    // Searches with each example (the full path of a registered image) with
    // the options of `base` (group, sigma, kind of search, list). Returns one
    // ConsultaHecha per example, in order. After a failure no lane starts
    // another search, and the queries not started stay empty. When cancelled,
    // what it returns means nothing (Cancelada()).
    std::vector<ConsultaHecha> Ejecutar(const std::vector<ODatabase*>& conexiones,
                                        const OpcionesBusqueda& base,
                                        const std::vector<std::string>& ejemplos,
                                        const Avance& avance);

    // Stops every running search at its next step and starts no other, now or
    // in a later Ejecutar.
    void Cancelar();
    bool Cancelada() const { return cancelada_.load(); }

private:
    struct Ronda;
    void Carril(ODatabase& db, Ronda& ronda);
    ConsultaHecha Consultar(ODatabase& db, const Ronda& ronda, int i);
    void Anotar(Ronda& ronda, int i, ConsultaHecha hecha);

    const COpciones& ajustes_;
    std::atomic<bool> cancelada_{false};
};
