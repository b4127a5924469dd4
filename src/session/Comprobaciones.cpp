#include "session/Comprobaciones.h"

#include "collection/Grupos.h"
#include "collection/Imagenes.h"
#include "collection/MensajesColeccion.h"
#include "db/ODatabase.h"
#include "session/FicherosImagen.h"

std::optional<Mensaje> ComprobarGrupoExiste(ODatabase& db, const std::string& grupo) {
    if (LeerSigma(db, grupo)) return std::nullopt;
    // A collection that could not be read does not show the group is missing.
    if (db.ErrorNumber() != 0) return Mensaje{db.ExplicarError()};
    return Mensaje{kMsgGrupoInexistente};
}

std::variant<std::string, Mensaje> ImagenRegistrada(ODatabase& db, const std::string& ruta) {
    auto completa = RutaCompleta(ruta);
    if (ExisteImagen(db, completa)) return completa;
    if (db.ErrorNumber() != 0) return Mensaje{db.ExplicarError()};
    return Mensaje{kMsgImagenInexistente};
}
