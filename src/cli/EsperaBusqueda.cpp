#include "cli/EsperaBusqueda.h"

#include <pthread.h>
#include <signal.h>

#include <ctime>

#include "search/CTrabajadorBusqueda.h"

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

// The signals are blocked before the worker starts, so that its thread
// inherits the mask and they are taken here, synchronously, by sigtimedwait:
// no handler runs, and the cancel goes through the worker as a click would.
bool EsperarBusqueda(CTrabajadorBusqueda& trabajador) {
    const sigset_t senales = SenalesDeCancelacion();
    sigset_t anterior;
    pthread_sigmask(SIG_BLOCK, &senales, &anterior);
    trabajador.PulsarBoton();
    bool cancelado = false;
    const timespec espera{0, kEsperaNs};
    while (trabajador.Ocupado()) {
        if (sigtimedwait(&senales, nullptr, &espera) > 0) {
            trabajador.Cancelar();
            cancelado = true;
        }
    }
    trabajador.Esperar();
    pthread_sigmask(SIG_SETMASK, &anterior, nullptr);
    return cancelado;
}
