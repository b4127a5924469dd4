#include "session/Comprobaciones.h"

#include "collection/Grupos.h"
#include "collection/Imagenes.h"
#include "collection/MensajesColeccion.h"
#include "db/FalloConexion.h"
#include "db/ODatabase.h"
#include "session/FicherosImagen.h"

namespace {

// A collection that could not be read does not show that something is
// missing: its failure is told instead.
FalloOperacion NoExiste(const ODatabase& db, const char* inexistente) {
    if (db.ErrorNumber() != 0) return FalloDeLaConexion(db, Mensaje{db.ExplicarError()});
    return FalloRechazo(Mensaje{inexistente});
}

}  // namespace

std::optional<FalloOperacion> ComprobarGrupoExiste(ODatabase& db, const std::string& grupo) {
    if (LeerSigma(db, grupo)) return std::nullopt;
    return NoExiste(db, kMsgGrupoInexistente);
}

std::variant<std::string, FalloOperacion> ImagenRegistrada(ODatabase& db, const std::string& ruta) {
    auto completa = RutaCompleta(ruta);
    if (ExisteImagen(db, completa)) return completa;
    return NoExiste(db, kMsgImagenInexistente);
}
