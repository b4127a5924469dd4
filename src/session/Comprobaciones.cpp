/*
 * Answers whether a group or an image exists by reading the database, and passes on a failed read
 * as the failure to show. An image is looked up by its full path, never by the text given.
 */
#include "session/Comprobaciones.h"

#include "collection/Grupos.h"
#include "collection/Imagenes.h"
#include "collection/MensajesColeccion.h"
#include "session/FicherosImagen.h"

std::optional<FalloOperacion> ComprobarGrupoExiste(ODatabase& db, const std::string& grupo) {
    auto sigma = LeerSigma(db, grupo);
    if (auto* fallo = std::get_if<FalloOperacion>(&sigma)) return std::move(*fallo);
    return std::nullopt;
}

std::variant<std::string, FalloOperacion> ImagenRegistrada(ODatabase& db, const std::string& ruta) {
    auto completa = RutaCompleta(ruta);
    auto existe = ExisteImagen(db, completa);
    if (auto* fallo = std::get_if<FalloOperacion>(&existe)) return std::move(*fallo);
    // Hands back the normalised path, so that later calls use the same key that was just found.
    if (std::get<bool>(existe)) return completa;
    return FalloRechazo(Mensaje{kMsgImagenInexistente});
}
