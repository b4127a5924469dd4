#include "session/Comprobaciones.h"

#include "collection/Grupos.h"
#include "collection/Imagenes.h"
#include "collection/MensajesColeccion.h"
#include "session/FicherosImagen.h"

std::optional<Mensaje> ComprobarGrupoExiste(ODatabase& db, const std::string& grupo) {
    if (LeerSigma(db, grupo)) return std::nullopt;
    return Mensaje{kMsgGrupoInexistente};
}

std::variant<std::string, Mensaje> ImagenRegistrada(ODatabase& db, const std::string& ruta) {
    auto completa = RutaCompleta(ruta);
    if (ExisteImagen(db, completa)) return completa;
    return Mensaje{kMsgImagenInexistente};
}
