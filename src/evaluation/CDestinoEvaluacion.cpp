#include "evaluation/CDestinoEvaluacion.h"

#include "collection/Grupos.h"
#include "collection/GruposTemporales.h"
#include "db/ODatabase.h"

// The process id and host keep two evaluations of one collection apart, and
// tell a later run whether the owner is still alive.
std::optional<FalloOperacion> CDestinoEvaluacion::CrearGrupo(ODatabase& db, double sigma) {
    const std::string grupo = NombreGrupoTemporalPropio();
    if (auto rechazo = AnadirGrupo(db, grupo, SigmaComoTexto(sigma))) return rechazo;
    grupo_ = grupo;
    return std::nullopt;
}
