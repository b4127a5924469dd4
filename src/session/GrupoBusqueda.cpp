#include "session/GrupoBusqueda.h"

#include "collection/AjustesGrupo.h"
#include "collection/Grupos.h"
#include "settings/COpciones.h"

std::string GrupoPorDefecto(ODatabase& db) {
    const auto grupos = ValorO(ListarGrupos(db), {});
    return grupos.empty() ? "" : grupos.front();
}

double SigmaDeBusqueda(ODatabase& db, const std::string& grupo, bool todos) {
    if (todos || grupo.empty()) return kSigmaPorDefecto;
    const auto sigma = LeerSigma(db, grupo);
    const auto* leida = std::get_if<double>(&sigma);
    return leida ? SigmaMostrada(*leida) : kSigmaPorDefecto;
}

std::optional<COpciones> AjustesDeBusqueda(ODatabase& db, const std::string& grupo, bool todos,
                                           const COpciones& sesion) {
    if (todos || grupo.empty()) return sesion;
    return ValorOpcional(OpcionesDeGrupo(db, grupo, sesion));
}
