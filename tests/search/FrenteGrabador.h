#pragma once
// The engine's caller for tests: a fixed request, and every status text,
// progress position and failure recorded in call order. The run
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

    PeticionBusqueda peticion;

    // 0: never stops; k: EnMarcha answers false from its k-th call on.
    int pararEnLectura = 0;
    // Stops when this status text has been shown (empty: never).
    std::string pararTrasEstado;

    mutable int lecturasEnMarcha = 0;
    int posicion = 0;
    bool visible = false;
    std::vector<std::string> estados;
    std::vector<int> progresos;  // every position written
    std::vector<MensajeGrabado> mensajes;
    std::vector<CausaFallo> causas;
    // Called after every position written, when set.
    std::function<void()> alFijarProgreso;

    const PeticionBusqueda& Peticion() const override { return peticion; }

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

    void Fallar(const FalloBusqueda& f) override {
        mensajes.push_back({f.mensaje.texto, f.mensaje.icono, f.mensaje.titulo, visible});
        causas.push_back(f.causa);
    }

private:
    bool detenido_ = false;
};
