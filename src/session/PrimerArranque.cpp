/*
 * Offers the sample collection when the database has no groups, loads it and sums up the outcome.
 * The steps are separate so that the front end can ask its question between the test and the load.
 * The load itself is the general one of CargarEjemplos, given the default folder.
 */
#include "session/PrimerArranque.h"

#include <fmt/core.h>

#include "collection/Grupos.h"
#include "collection/Imagenes.h"
#include "db/ODatabase.h"
#include "settings/COpciones.h"

// The open test comes first, so that a closed connection is never queried.
bool OfrecerEjemplos(ODatabase& db) { return db.IsOpen() && SinGrupos(db); }

Mensaje PreguntaEjemplos() {
    return {fmt::format("La base de datos no contiene ningún grupo de imágenes.\n\n¿Desea cargar "
                        "la colección de ejemplo (grupo «{}»)? Son siluetas dibujadas por "
                        "Trazalia con las que puede explorar y buscar desde el primer momento.",
                        kGrupoEjemplos),
            IconoMensaje::Pregunta, BotonesMensaje::SiNo};
}

CargaEjemplos CargarEjemplosIniciales(ODatabase& db, const COpciones& opciones) {
    return CargarEjemplos(db, opciones, CarpetaEjemplos());
}

// The count is read from the group and not from carga, so it includes images that were there
// before this load. With any failure the count is left out and each failure gets its own line.
Mensaje ResumenEjemplos(ODatabase& db, const CargaEjemplos& carga) {
    if (carga.fallos.empty())
        return {fmt::format("La colección de ejemplo está cargada: el grupo «{}» tiene {} "
                            "imágenes.\nPuede verlas con Archivo > Modificar BD y buscar entre "
                            "ellas desde el menú Búsqueda.",
                            kGrupoEjemplos, ValorO(ImagenesDeGrupo(db, kGrupoEjemplos), {}).size()),
                IconoMensaje::Informacion};
    std::string texto = "No se ha podido cargar toda la colección de ejemplo:";
    for (const auto& fallo : carga.fallos) texto += "\n" + fallo.mensaje.texto;
    return {texto, IconoMensaje::Stop};
}
