#pragma once
// Where an evaluation registers and searches its images, one sigma after the
// other: a temporary group in a collection, and the connections its queries
// run on.
//
//   Preparar(sigma)  ->  registration into Grupo() on Registro()
//                    ->  queries on Consultas(n)  ->  Recoger()

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "evaluation/FalloEvaluacion.h"

class ODatabase;

class CDestinoEvaluacion {
public:
    virtual ~CDestinoEvaluacion() = default;

    // Makes an empty temporary group of this sigma, Grupo(), in a collection.
    virtual std::optional<FalloOperacion> Preparar(double sigma) = 0;
    // The collection that holds the group. REQUIRES: Preparar succeeded.
    virtual ODatabase& Registro() = 0;
    // At most `maximo` connections (at least one), each to a collection that
    // holds the group as registered, one per lane of queries.
    // REQUIRES: Preparar succeeded and the registration has ended.
    virtual std::variant<std::vector<ODatabase*>, FalloOperacion> Consultas(int maximo) = 0;
    // Leaves nothing of Preparar behind, whether the sigma's evaluation ended
    // well, failed or was cancelled; harmless when there is nothing.
    virtual std::optional<FalloOperacion> Recoger() = 0;

    const std::string& Grupo() const { return grupo_; }

protected:
    // Creates Grupo() with the sigma as a group shows it (two decimals).
    std::optional<FalloOperacion> CrearGrupo(ODatabase& db, double sigma);
    std::string grupo_;
};
