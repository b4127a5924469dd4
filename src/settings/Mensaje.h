#pragma once
// A message for the user, as every layer hands it to its front end: a dialog
// shows it in a message box, the command line prints it on stderr, a test
// records it. The settings layer is the root every other layer builds on, so
// the collection operations and the search engine share this one type.

#include <string>

inline constexpr const char* kTituloMensajes = "Trazalia";

enum class IconoMensaje { Ninguno, Stop, Advertencia, Informacion, Pregunta };
enum class BotonesMensaje { Aceptar, SiNo };
enum class RespuestaMensaje { Aceptar, Si, No };

struct Mensaje {
    std::string texto;
    IconoMensaje icono = IconoMensaje::Ninguno;
    BotonesMensaje botones = BotonesMensaje::Aceptar;
    std::string titulo = kTituloMensajes;
    // A question whose Yes loses something (a deletion, discarded points):
    // Enter answers No.
    bool noPorDefecto = false;
};

// The answer a front end without a user gives: No to a question, else Aceptar.
inline RespuestaMensaje RespuestaSinUsuario(const Mensaje& mensaje) {
    return mensaje.botones == BotonesMensaje::SiNo ? RespuestaMensaje::No
                                                   : RespuestaMensaje::Aceptar;
}
