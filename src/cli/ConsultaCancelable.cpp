/*
 * Runs a job on its own thread while the calling thread waits for it or for a signal. The
 * cancellation handle is obtained before the job starts using the connection.
 */
#include "cli/ConsultaCancelable.h"

#include <atomic>
#include <memory>
#include <thread>

#include "cli/EsperaConSenales.h"
#include "db/CCancelacion.h"
#include "db/ODatabase.h"

bool EjecutarCancelable(ODatabase& db, const std::function<void()>& trabajo) {
    const std::unique_ptr<CCancelacion> cancelacion = db.Cancelacion();
    std::atomic<bool> terminado{false};
    std::thread hilo;
    const bool cancelado = EsperarConSenales(
        [&] {
            hilo = std::thread([&] {
                trabajo();
                terminado.store(true);
            });
        },
        [&] { return terminado.load(); },
        [&] {
            if (cancelacion) cancelacion->Cancelar();
        });
    // Even a cancelled job is waited for, since it uses the caller's variables by reference.
    hilo.join();
    return cancelado;
}
