/*
 * Chooses the group, sigma and settings that a search starts with. When all groups are searched or
 * none is named, the sigma and settings come straight from the defaults or the session, without
 * reading the database. Otherwise they are read for the group, and a failed read goes back to the
 * caller.
 */
#include "session/GrupoBusqueda.h"

#include "collection/AjustesGrupo.h"
#include "collection/Grupos.h"
#include "settings/COpciones.h"

std::variant<std::string, FalloOperacion> GrupoPorDefecto(ODatabase& db) {
    auto grupos = ListarGrupos(db);
    if (auto* fallo = std::get_if<FalloOperacion>(&grupos)) return std::move(*fallo);
    const auto& nombres = std::get<std::vector<std::string>>(grupos);
    return nombres.empty() ? "" : nombres.front();
}

// A group that does not exist is searched as none: the default sigma.
std::variant<double, FalloOperacion> SigmaDeBusqueda(ODatabase& db, const std::string& grupo,
                                                     bool todos) {
    if (todos || grupo.empty()) return kSigmaPorDefecto;
    auto sigma = LeerSigma(db, grupo);
    if (const auto* leida = std::get_if<double>(&sigma)) return SigmaMostrada(*leida);
    auto& fallo = std::get<FalloOperacion>(sigma);
    // Only a refusal, which is how a missing group is told, falls back to the default; a database
    // failure must not pass for a valid sigma.
    if (fallo.causa == CausaFallo::Rechazada) return kSigmaPorDefecto;
    return std::move(fallo);
}

std::variant<COpciones, FalloOperacion> AjustesDeBusqueda(ODatabase& db, const std::string& grupo,
                                                          bool todos, const COpciones& sesion) {
    if (todos || grupo.empty()) return sesion;
    return OpcionesDeGrupo(db, grupo, sesion);
}
