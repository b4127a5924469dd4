/*
 * Answers messages with no user present, keeping the first failure's text so later ones cannot
 * replace it.
 */
#include "session/CFrenteEvaluacion.h"

RespuestaMensaje CFrenteEvaluacion::MostrarMensaje(const Mensaje& mensaje) {
    const bool falla =
        mensaje.icono == IconoMensaje::Stop || mensaje.icono == IconoMensaje::Advertencia;
    if (falla && !fallo_) fallo_ = mensaje.texto;
    return RespuestaSinUsuario(mensaje);
}
