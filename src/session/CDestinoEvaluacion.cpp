#include "session/CDestinoEvaluacion.h"

#include <fmt/core.h>
#include <unistd.h>

#include "collection/Grupos.h"
#include "db/ODatabase.h"

// The process id keeps two evaluations of one collection apart.
std::optional<FalloEvaluacion> CDestinoEvaluacion::CrearGrupo(ODatabase& db, double sigma) {
    const std::string grupo = fmt::format("Evaluación temporal {}", ::getpid());
    if (auto rechazo = AnadirGrupo(db, grupo, SigmaComoTexto(sigma)))
        return FalloEvaluacion{rechazo->texto, db.FalloDeLaBase()};
    grupo_ = grupo;
    return std::nullopt;
}
