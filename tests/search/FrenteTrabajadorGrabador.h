#pragma once
// A front end for the worker's tests: fixed options and points, and every
// call the worker or the engine makes, recorded as one text per call in call
// order ("boton:Cancelar", "estado:Fase 1: ...", "lista:3", ...). A hook may
// act when a given status text is shown, as a user clicking at that moment.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "search/CInterfazTrabajador.h"
#include "search/CTablaCandidatos.h"

class CFrenteTrabajadorGrabador : public CInterfazTrabajador {
public:
    OpcionesBusqueda opciones;
    std::vector<FilaPunto> puntos;
    std::function<void(const std::string&)> alMostrarEstado;

    std::vector<std::string> Llamadas() const {
        std::lock_guard bloqueo(mutex_);
        return llamadas_;
    }
    std::vector<FilaResultado> lista;

    const OpcionesBusqueda& Opciones() const override { return opciones; }
    void CapturarOpciones() override { Grabar("capturar"); }
    void EstadoBusqueda(const std::string& texto) override {
        Grabar("estado:" + texto);
        if (alMostrarEstado) alMostrarEstado(texto);
    }
    int PosicionProgreso() const override { return posicion_; }
    // Only moves to 0 are recorded: the worker's own; the engine's advances
    // are its own tests' business.
    void FijarProgreso(int p) override {
        posicion_ = p;
        if (p == 0) Grabar("progreso:0");
    }
    void MostrarProgreso(bool v) override { Grabar(std::string("visible:") + (v ? "1" : "0")); }
    RespuestaMensaje MostrarMensaje(const Mensaje& m) override {
        Grabar("mensaje:" + m.titulo + ":" + m.texto);
        return RespuestaSinUsuario(m);
    }
    void ReiniciarLista() override { Grabar("reinicio"); }
    std::vector<FilaPunto> LeerPuntos() const override { return puntos; }
    void EscribirPuntos(const std::vector<FilaPunto>& filas) override { puntos = filas; }

    void TextoBoton(const std::string& texto) override { Grabar("boton:" + texto); }
    void HabilitarBoton(bool h) override { Grabar(std::string("habilitar:") + (h ? "1" : "0")); }
    void HabilitarEdicionPuntos(bool h) override {
        Grabar(std::string("edicion:") + (h ? "1" : "0"));
    }
    void MostrarResultados(const std::vector<FilaResultado>& filas) override {
        lista = filas;
        Grabar("lista:" + std::to_string(filas.size()));
    }
    void SeleccionarPrimerResultado() override { Grabar("seleccion"); }
    void CandidatosAntesDeLiberar(const CTablaCandidatos* candidatos) override {
        Grabar("candidatos:" + (candidatos ? std::to_string(candidatos->Capacidad()) : "-"));
    }

private:
    void Grabar(const std::string& llamada) {
        std::lock_guard bloqueo(mutex_);
        llamadas_.push_back(llamada);
    }

    mutable std::mutex mutex_;
    std::vector<std::string> llamadas_;
    int posicion_ = 0;
};
