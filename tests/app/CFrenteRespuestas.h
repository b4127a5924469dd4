#pragma once
// The recording front end of the dialog tests, answering every Yes/No
// question with the answer the test chose.

#include "tests/app/CFrentePrueba.h"

class CFrenteRespuestas : public CFrentePrueba {
public:
    RespuestaMensaje MostrarMensaje(QWidget* padre, const Mensaje& mensaje) override {
        CFrentePrueba::MostrarMensaje(padre, mensaje);
        return mensaje.botones == BotonesMensaje::SiNo ? respuesta : RespuestaMensaje::Aceptar;
    }

    // The texts recorded so far, in order.
    std::vector<std::string> Textos() const {
        std::vector<std::string> textos;
        for (const auto& m : mensajes) textos.push_back(m.texto);
        return textos;
    }

    RespuestaMensaje respuesta = RespuestaMensaje::Si;
};
