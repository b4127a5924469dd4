#pragma once
// One search at a time (Buscar) on a thread of its own, so that a front end
// stays responsive and can cancel it. The search never waits for its front
// end: progress, status and the outcome go to callbacks on the worker thread,
// which a front end with widgets posts to its own thread.
//
// Thread: construction, Iniciar, Cancelar, Esperar and destruction on the
// front end's thread; the callbacks on the worker thread.

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <variant>

#include "search/Buscar.h"

class CBusquedaEnHilo {
public:
    using Desenlace = std::variant<ResultadoBusqueda, FalloBusqueda>;

    struct Avisos {
        std::function<void(int posicion, bool visible)> progreso;
        std::function<void(const std::string& texto)> estado;
        // The run's last call, after the search has cleaned up and Ocupado()
        // has turned false.
        std::function<void(Desenlace desenlace)> fin;
    };

    // The connection stays owned by the caller and must outlive this object.
    explicit CBusquedaEnHilo(ODatabase& db) : db_(db) {}
    // Cancels a running search and waits for its end.
    ~CBusquedaEnHilo();
    CBusquedaEnHilo(const CBusquedaEnHilo&) = delete;
    CBusquedaEnHilo& operator=(const CBusquedaEnHilo&) = delete;

    // Starts the search. REQUIRES: !Ocupado().
    void Iniciar(PeticionBusqueda peticion, Avisos avisos);
    // The running search stops at its next step; does nothing when none runs.
    void Cancelar() { cancelada_.store(true); }
    // True from Iniciar until the search has ended, just before `fin`.
    bool Ocupado() const { return ocupado_.load(); }
    // Waits until the worker thread has ended; returns at once when none runs.
    void Esperar();

private:
    class CAvanceHilo;
    void Trabajar();

    ODatabase& db_;
    PeticionBusqueda peticion_;
    Avisos avisos_;
    std::atomic<bool> cancelada_{false};
    std::atomic<bool> ocupado_{false};
    std::thread hilo_;
};
