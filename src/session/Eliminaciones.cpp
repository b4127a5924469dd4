#include "session/Eliminaciones.h"

#include "collection/Grupos.h"
#include "collection/Imagenes.h"
#include "collection/MensajesColeccion.h"
#include "db/FalloConexion.h"
#include "db/ODatabase.h"
#include "settings/COpciones.h"

namespace {

// The name asked about goes under the question, so that nobody deletes the
// wrong one; Enter answers No.
Mensaje Pregunta(const char* texto, const std::string& nombre) {
    Mensaje pregunta{std::string(texto) + "\n\n" + nombre, IconoMensaje::Informacion,
                     BotonesMensaje::SiNo};
    pregunta.noPorDefecto = true;
    return pregunta;
}

FalloOperacion FalloBaseDatos(const char* texto, const ODatabase& db) {
    return FalloDeLaConexion(db,
                             {std::string(texto) + "\n" + db.ExplicarError(), IconoMensaje::Stop});
}

}  // namespace

Mensaje ConfirmacionEliminarGrupo(const std::string& grupo) {
    return Pregunta(kMsgConfirmarEliminarGrupo, "Grupo: «" + grupo + "»");
}

Mensaje ConfirmacionEliminarImagen(const std::string& ruta) {
    return Pregunta(kMsgConfirmarEliminarImagen, ruta);
}

std::optional<FalloOperacion> EliminarGrupoDeColeccion(ODatabase& db, const std::string& grupo) {
    switch (EliminarGrupo(db, grupo)) {
        case EstadoEliminacion::Eliminado:
            return std::nullopt;
        case EstadoEliminacion::Inexistente:
            return FalloRechazo(Mensaje{kMsgGrupoInexistente});
        case EstadoEliminacion::Fallo:
            break;
    }
    return FalloBaseDatos(kMsgGrupoNoEliminado, db);
}

std::optional<FalloOperacion> EliminarImagenDeColeccion(ODatabase& db, const COpciones& opciones,
                                                        const std::string& ruta) {
    switch (EliminarImagen(db, opciones.dirVistas, ruta)) {
        case EstadoBorrado::Borrada:
            return std::nullopt;
        case EstadoBorrado::Inexistente:
            return FalloRechazo(Mensaje{kMsgImagenInexistente});
        case EstadoBorrado::Fallo:
            break;
    }
    return FalloBaseDatos(kMsgImagenNoEliminada, db);
}
