#pragma once
// A front end for tests: answers with fixed options and points, and records
// every status text, progress position and message in call order. The run
// flag can be cleared at the k-th time the engine reads it.

#include <functional>
#include <string>
#include <vector>

#include "search/CInterfazBusqueda.h"

class CFrenteGrabador : public CInterfazBusqueda {
public:
    struct MensajeGrabado {
        std::string texto;
        IconoMensaje icono;
        std::string titulo;
        bool progresoVisible;  // the bar's state when the message was shown
    };

    OpcionesBusqueda opciones;
    std::vector<FilaPunto> puntos;

    // 0: never stops; k: EnMarcha answers false from its k-th call on.
    int pararEnLectura = 0;
    // Stops when this status text has been shown (empty: never).
    std::string pararTrasEstado;

    mutable int lecturasEnMarcha = 0;
    int posicion = 0;
    bool visible = false;
    int reinicios = 0;
    std::vector<std::string> estados;
    std::vector<int> progresos;  // every position written
    std::vector<MensajeGrabado> mensajes;
    // Called after every position written, when set.
    std::function<void()> alFijarProgreso;

    const OpcionesBusqueda& Opciones() const override { return opciones; }

    bool EnMarcha() const override {
        ++lecturasEnMarcha;
        if (pararEnLectura > 0 && lecturasEnMarcha >= pararEnLectura) return false;
        return !detenido_;
    }

    void EstadoBusqueda(const std::string& texto) override {
        estados.push_back(texto);
        if (!pararTrasEstado.empty() && texto == pararTrasEstado) detenido_ = true;
    }

    int PosicionProgreso() const override { return posicion; }
    void FijarProgreso(int p) override {
        posicion = p;
        progresos.push_back(p);
        if (alFijarProgreso) alFijarProgreso();
    }
    void MostrarProgreso(bool v) override { visible = v; }

    RespuestaMensaje MostrarMensaje(const Mensaje& m) override {
        mensajes.push_back({m.texto, m.icono, m.titulo, visible});
        return RespuestaSinUsuario(m);
    }

    void ReiniciarLista() override { ++reinicios; }
    std::vector<FilaPunto> LeerPuntos() const override { return puntos; }
    void EscribirPuntos(const std::vector<FilaPunto>& filas) override { puntos = filas; }

private:
    bool detenido_ = false;
};
