/*
 * Turns two lookups in the collection into yes-or-no checks that explain a failure to the user.
 * The path is completed before the lookup, and callers receive that completed form.
 */
#include "cli/ComprobacionesCli.h"

#include "cli/AvisosCli.h"
#include "cli/FicherosImagen.h"
#include "collection/Grupos.h"
#include "collection/Imagenes.h"
#include "collection/MensajesColeccion.h"

bool GrupoExisteCli(ODatabase& db, const std::string& grupo) {
    if (LeerSigma(db, grupo)) return true;
    MostrarAviso(kMsgGrupoInexistente);
    return false;
}

std::optional<std::string> ImagenRegistradaCli(ODatabase& db, const std::string& ruta) {
    auto completa = RutaCompleta(ruta);
    if (ExisteImagen(db, completa)) return completa;
    MostrarAviso(kMsgImagenInexistente);
    return std::nullopt;
}
