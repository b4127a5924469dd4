/*
 * Bounds a stop with an alarm whose handler ends the process.
 */
#include "cli/VigilanciaCancelacion.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>

#include "cli/EstadosSalida.h"

namespace {

constexpr char kAviso[] =
    "\nLa operación no se ha detenido a tiempo tras la señal: se termina el proceso.\n";

std::atomic<bool> vigilando{false};

void Terminar(int) {
    // write and _exit may be called in a signal handler, unlike stdio and exit. The -1 drops the
    // terminating zero.
    ssize_t escrito = ::write(STDERR_FILENO, kAviso, sizeof kAviso - 1);
    (void)escrito;
    ::_exit(kSalidaCancelada);
}

}  // namespace

void VigilarCancelacion() {
    // Only the first call arms the alarm, so repeated signals cannot postpone the deadline.
    if (vigilando.exchange(true)) return;
    struct sigaction accion {};
    accion.sa_handler = Terminar;
    sigemptyset(&accion.sa_mask);
    sigaction(SIGALRM, &accion, nullptr);
    ::alarm(kSegundosParaDetenerse);
}

void TerminarVigilancia() {
    ::alarm(0);
    vigilando.store(false);
}
