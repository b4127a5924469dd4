#include "evaluation/CGrupoTemporal.h"

#include <fmt/core.h>

#include "collection/Grupos.h"
#include "db/ODatabase.h"

std::optional<FalloEvaluacion> CGrupoTemporal::Preparar(double sigma) {
    if (auto fallo = Recoger()) return fallo;
    return CrearGrupo(db_, sigma);
}

std::optional<FalloEvaluacion> CGrupoTemporal::Recoger() {
    if (grupo_.empty()) return std::nullopt;
    // Gone already (another run's clean-up took it) is no failure.
    const auto fallo = EliminarGrupo(db_, grupo_);
    if (fallo && fallo->causa == CausaFallo::BaseDeDatos)
        return FalloEvaluacion{fmt::format("No se ha podido eliminar el grupo temporal «{}».\n{}",
                                           grupo_, db_.ExplicarError()),
                               fallo->falloDeLaBase};
    grupo_.clear();
    return std::nullopt;
}
