#pragma once
// The search worker: runs one search at a time on its own thread, so that the
// front end stays responsive and can cancel, and always cleans up after it:
// whether the search completed, was cancelled, failed or could not analyse
// its example, the working tables PuntoCons and PuntoM end empty, every
// image's Penalizacion ends 0 and the button is back to "Buscar".
//
// Thread: the constructor, PulsarBoton, Esperar and the destructor run on the
// front end's thread; the search and its clean-up on the worker thread.

#include <atomic>
#include <memory>
#include <thread>

class CInterfazTrabajador;
class CMotorBusqueda;
class COpciones;
class ODatabase;

class CTrabajadorBusqueda {
public:
    // The three stay owned by the caller and must outlive this object.
    CTrabajadorBusqueda(ODatabase& db, const COpciones& opciones, CInterfazTrabajador& frente);
    // Cancels a running search and waits for its clean-up: the front end must
    // not go away while the worker uses it.
    ~CTrabajadorBusqueda();
    CTrabajadorBusqueda(const CTrabajadorBusqueda&) = delete;
    CTrabajadorBusqueda& operator=(const CTrabajadorBusqueda&) = delete;

    // The start/cancel button's click. While a search runs ("Cancelar"): the
    // button is disabled and the run flag cleared; the worker ends by itself.
    // Otherwise: the run flag is set, the options captured and, unless a
    // search by image has no example or another search holds the database,
    // the list is reset, Resultado emptied and the worker started.
    void PulsarBoton();
    // The "Cancelar" half of the click alone: does nothing unless a search
    // runs, so a late cancel can never start a new search.
    void Cancelar();

    // True from a start until the worker has given the button back.
    bool Ocupado() const { return ocupado_.load(); }
    // Waits until the worker thread has ended; returns at once when none runs.
    void Esperar();

private:
    void Iniciar();
    void LanzarHilo();
    void Trabajar();
    void EjecutarBusqueda();

    ODatabase& db_;
    const COpciones& opciones_;
    CInterfazTrabajador& frente_;
    std::unique_ptr<CMotorBusqueda> motor_;  // the running search's engine
    std::thread hilo_;
    std::atomic<bool> ocupado_{false};
};
