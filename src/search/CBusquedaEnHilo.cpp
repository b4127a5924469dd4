#include "search/CBusquedaEnHilo.h"

#include <system_error>
#include <utility>

class CBusquedaEnHilo::CAvanceHilo : public CAvance {
public:
    explicit CAvanceHilo(const CBusquedaEnHilo& hilo) : hilo_(hilo) {}
    void Progreso(int posicion, bool visible) override {
        if (hilo_.avisos_.progreso) hilo_.avisos_.progreso(posicion, visible);
    }
    void Estado(const std::string& texto) override {
        if (hilo_.avisos_.estado) hilo_.avisos_.estado(texto);
    }
    bool Cancelado() const override { return hilo_.cancelada_.load(); }

private:
    const CBusquedaEnHilo& hilo_;
};

CBusquedaEnHilo::~CBusquedaEnHilo() {
    Cancelar();
    Esperar();
}

void CBusquedaEnHilo::Esperar() {
    if (hilo_.joinable()) hilo_.join();
}

void CBusquedaEnHilo::Iniciar(PeticionBusqueda peticion, Avisos avisos) {
    // A worker that has just handed over its outcome may still be returning.
    Esperar();
    peticion_ = std::move(peticion);
    avisos_ = std::move(avisos);
    cancelada_.store(false);
    ocupado_.store(true);
    // Without a thread to spare the search still runs, on the caller's
    // thread: the front end only stops answering for its duration.
    try {
        hilo_ = std::thread(&CBusquedaEnHilo::Trabajar, this);
    } catch (const std::system_error&) {
        Trabajar();
    }
}

void CBusquedaEnHilo::Trabajar() {
    CAvanceHilo avance(*this);
    Desenlace desenlace = Buscar(db_, peticion_, avance);
    // Free before the outcome is handed over: a front end that shows it may
    // start the next search at once (Iniciar joins this thread first).
    ocupado_.store(false);
    if (avisos_.fin) avisos_.fin(std::move(desenlace));
}
