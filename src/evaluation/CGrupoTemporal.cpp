#include "evaluation/CGrupoTemporal.h"

#include <fmt/core.h>

#include "collection/Grupos.h"
#include "db/ODatabase.h"

std::optional<FalloOperacion> CGrupoTemporal::Preparar(double sigma) {
    if (auto fallo = Recoger()) return fallo;
    return CrearGrupo(db_, sigma);
}

std::optional<FalloOperacion> CGrupoTemporal::Recoger() {
    if (grupo_.empty()) return std::nullopt;
    // Gone already (another run's clean-up took it) is no failure.
    auto fallo = EliminarGrupo(db_, grupo_);
    if (fallo && fallo->causa == CausaFallo::BaseDeDatos) {
        // The user has to remove it: its name first, then the database's cause.
        fallo->mensaje.texto = fmt::format("No se ha podido eliminar el grupo temporal «{}».\n{}",
                                           grupo_, db_.ExplicarError());
        return fallo;
    }
    grupo_.clear();
    return std::nullopt;
}
