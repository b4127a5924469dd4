#include "session/GrupoBusqueda.h"

#include "collection/Grupos.h"

std::string GrupoPorDefecto(ODatabase& db) {
    const auto grupos = ListarGrupos(db);
    return !grupos || grupos->empty() ? "" : grupos->front();
}

double SigmaDeBusqueda(ODatabase& db, const std::string& grupo, bool todos) {
    if (todos || grupo.empty()) return kSigmaPorDefecto;
    const auto sigma = LeerSigma(db, grupo);
    return sigma ? SigmaMostrada(*sigma) : kSigmaPorDefecto;
}
