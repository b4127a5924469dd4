#include "session/Eliminaciones.h"

#include "collection/MensajesColeccion.h"

namespace {

// The name asked about goes under the question, so that nobody deletes the
// wrong one; Enter answers No.
Mensaje Pregunta(const char* texto, const std::string& nombre) {
    Mensaje pregunta{std::string(texto) + "\n\n" + nombre, IconoMensaje::Informacion,
                     BotonesMensaje::SiNo};
    pregunta.noPorDefecto = true;
    return pregunta;
}

}  // namespace

Mensaje ConfirmacionEliminarGrupo(const std::string& grupo) {
    return Pregunta(kMsgConfirmarEliminarGrupo, "Grupo: «" + grupo + "»");
}

Mensaje ConfirmacionEliminarImagen(const std::string& ruta) {
    return Pregunta(kMsgConfirmarEliminarImagen, ruta);
}
