#include "session/GrupoBusqueda.h"

#include "collection/AjustesGrupo.h"
#include "collection/Grupos.h"
#include "settings/COpciones.h"

std::string GrupoPorDefecto(ODatabase& db) {
    const auto grupos = ListarGrupos(db);
    return !grupos || grupos->empty() ? "" : grupos->front();
}

double SigmaDeBusqueda(ODatabase& db, const std::string& grupo, bool todos) {
    if (todos || grupo.empty()) return kSigmaTodos;
    const auto sigma = LeerSigma(db, grupo);
    return sigma ? SigmaMostrada(*sigma) : kSigmaTodos;
}

std::optional<COpciones> AjustesDeBusqueda(ODatabase& db, const std::string& grupo, bool todos,
                                           const COpciones& sesion) {
    if (todos || grupo.empty()) return sesion;
    return OpcionesDeGrupo(db, grupo, sesion);
}
