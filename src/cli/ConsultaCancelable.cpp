#include "cli/ConsultaCancelable.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <ctime>
#include <memory>
#include <thread>

#include "db/CCancelacion.h"
#include "db/ODatabase.h"

namespace {

constexpr long kEsperaNs = 50'000'000;

sigset_t SenalesDeCancelacion() {
    sigset_t senales;
    sigemptyset(&senales);
    sigaddset(&senales, SIGINT);
    sigaddset(&senales, SIGTERM);
    return senales;
}

}  // namespace

// The signals are blocked before the thread starts, so that it inherits the
// mask and they are taken here, synchronously, by sigtimedwait.
bool EjecutarCancelable(ODatabase& db, const std::function<void()>& trabajo) {
    const std::unique_ptr<CCancelacion> cancelacion = db.Cancelacion();
    const sigset_t senales = SenalesDeCancelacion();
    sigset_t anterior;
    pthread_sigmask(SIG_BLOCK, &senales, &anterior);
    std::atomic<bool> terminado{false};
    std::thread hilo([&] {
        trabajo();
        terminado.store(true);
    });
    bool cancelado = false;
    const timespec espera{0, kEsperaNs};
    while (!terminado.load()) {
        if (sigtimedwait(&senales, nullptr, &espera) > 0) cancelado = true;
        if (cancelado && cancelacion) cancelacion->Cancelar();
    }
    hilo.join();
    pthread_sigmask(SIG_SETMASK, &anterior, nullptr);
    return cancelado;
}
