#include "cli/EsperaConSenales.h"

#include <pthread.h>
#include <signal.h>

#include <ctime>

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

bool EsperarConSenales(const std::function<void()>& iniciar, const std::function<bool()>& terminado,
                       const std::function<void()>& cancelar) {
    const sigset_t senales = SenalesDeCancelacion();
    sigset_t anterior;
    pthread_sigmask(SIG_BLOCK, &senales, &anterior);
    iniciar();
    bool cancelado = false;
    const timespec espera{0, kEsperaNs};
    while (!terminado()) {
        if (sigtimedwait(&senales, nullptr, &espera) > 0) cancelado = true;
        if (cancelado) cancelar();
    }
    // A signal that came as the work ended is taken too: left pending, it
    // would be delivered, and end the process, once the old mask is back.
    const timespec ninguna{0, 0};
    while (sigtimedwait(&senales, nullptr, &ninguna) > 0) cancelado = true;
    pthread_sigmask(SIG_SETMASK, &anterior, nullptr);
    return cancelado;
}
