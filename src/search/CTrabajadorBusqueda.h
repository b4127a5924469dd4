#pragma once
// The search worker: runs one search at a time on its own thread, so that the
// front end stays responsive and can cancel, and always cleans up after it:
// whether the search completed, was cancelled, failed or could not analyse
// its example, the working tables PuntoCons and PuntoM end empty, every
// image's Penalizacion ends 0 and the button is back to "Buscar".
//
// Thread: the constructor, PulsarBoton, Cancelar, Detener, Esperar and the
// destructor run on the front end's thread; the search and its clean-up on
// the worker thread.
//
// Closing a front end whose answers are round trips to its own thread: clear
// the run flag (Detener), answer whatever the worker waits for and refuse the
// rest, then Esperar. The session layer's CerrarBusqueda does exactly that.

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "search/ListaResultados.h"
#include "settings/COpciones.h"

class CCacheInstantanea;
class CInterfazTrabajador;
class CMotorBusqueda;
class ODatabase;

class CTrabajadorBusqueda {
public:
    // The three stay owned by the caller and must outlive this object. The
    // settings record is copied when a search starts, so the caller may
    // change it (an options dialog) while a search runs: the change applies
    // from the next search on.
    CTrabajadorBusqueda(ODatabase& db, const COpciones& opciones, CInterfazTrabajador& frente);
    // Cancels a running search and waits for its clean-up: the front end must
    // not go away while the worker uses it. Would wait for ever if the worker
    // waited for an answer only this thread can give: close such a front end
    // first (see above).
    ~CTrabajadorBusqueda();
    CTrabajadorBusqueda(const CTrabajadorBusqueda&) = delete;
    CTrabajadorBusqueda& operator=(const CTrabajadorBusqueda&) = delete;

    // The start/cancel button's click. While a search runs ("Cancelar"): the
    // button is disabled and the run flag cleared; the worker ends by itself.
    // Otherwise: the run flag is set, the options captured and, unless a
    // search by image has no example, another search holds the database or
    // the database refuses to empty Resultado (its message is shown), the
    // list is reset and the worker started.
    void PulsarBoton();
    // The "Cancelar" half of the click alone: does nothing unless a search
    // runs, so a late cancel can never start a new search.
    void Cancelar();
    // Clears the run flag and touches nothing else: a running search stops at
    // its next step and cleans up. The first step of closing the front end.
    void Detener();

    // Searches in memory keep their snapshot in `cache` from one search to
    // the next (CCacheInstantanea). REQUIRES: it outlives this object.
    void UsarCache(CCacheInstantanea* cache) { cache_ = cache; }

    // True from a start until the worker has given the button back.
    bool Ocupado() const { return ocupado_.load(); }
    // Waits until the worker thread has ended; returns at once when none runs.
    void Esperar();

private:
    void Iniciar();
    bool VaciarResultado();
    void LanzarHilo();
    void Trabajar();
    void EjecutarBusqueda();
    std::vector<FilaResultado> LeerResultados();

    ODatabase& db_;
    const COpciones& opciones_;
    COpciones opcionesAlIniciar_;  // the running search's copy, read by its engine
    CInterfazTrabajador& frente_;
    std::unique_ptr<CMotorBusqueda> motor_;  // the running search's engine
    std::thread hilo_;
    std::atomic<bool> ocupado_{false};
    CCacheInstantanea* cache_ = nullptr;
};
