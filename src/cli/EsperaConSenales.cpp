#include "cli/EsperaConSenales.h"

#include <pthread.h>
#include <signal.h>

#include <ctime>

#include "cli/SenalesParada.h"
#include "cli/VigilanciaCancelacion.h"

namespace {

// How late the end of the work may be seen: it ends every command that waits,
// and a wait that comes back empty costs a system call.
constexpr long kEsperaNs = 2'000'000;

}  // namespace

bool EsperarConSenales(const std::function<void()>& iniciar, const std::function<bool()>& terminado,
                       const std::function<void()>& cancelar) {
    const sigset_t senales = ConjuntoSenalesParada();
    sigset_t anterior;
    pthread_sigmask(SIG_BLOCK, &senales, &anterior);
    iniciar();
    bool cancelado = false;
    const timespec espera{0, kEsperaNs};
    while (!terminado()) {
        if (sigtimedwait(&senales, nullptr, &espera) > 0 && !cancelado) {
            cancelado = true;
            VigilarCancelacion();
        }
        if (cancelado) cancelar();
    }
    // A signal that came as the work ended is taken too: left pending, it
    // would be delivered, and end the process, once the old mask is back.
    const timespec ninguna{0, 0};
    while (sigtimedwait(&senales, nullptr, &ninguna) > 0) cancelado = true;
    if (cancelado) TerminarVigilancia();
    pthread_sigmask(SIG_SETMASK, &anterior, nullptr);
    return cancelado;
}
