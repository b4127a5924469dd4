#pragma once
// A temporary group in the user's own collection for an evaluation, deleted
// with its images after each sigma, so that the collection ends as it was
// (bar Resultado, which every search rewrites). The queries run one at a
// time, on the one connection: the SQL executor's working tables are the
// whole database's, and in memory a second lane would hold a second copy of
// a collection that may be large (no faster on two loaded processors).

#include "evaluation/CDestinoEvaluacion.h"

class CGrupoTemporal : public CDestinoEvaluacion {
public:
    // db stays owned by the caller, open, and outlives this object.
    explicit CGrupoTemporal(ODatabase& db) : db_(db) {}
    ~CGrupoTemporal() override { Recoger(); }

    std::optional<FalloOperacion> Preparar(double sigma) override;
    ODatabase& Registro() override { return db_; }
    std::variant<std::vector<ODatabase*>, FalloOperacion> Consultas(int /*maximo*/) override {
        return std::vector<ODatabase*>{&db_};
    }
    std::optional<FalloOperacion> Recoger() override;

private:
    ODatabase& db_;
};
