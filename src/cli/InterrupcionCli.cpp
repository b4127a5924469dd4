#include "cli/InterrupcionCli.h"

#include <atomic>

#include "cli/VigilanciaCancelacion.h"

namespace {

std::atomic<bool> pedida{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// A step that never ends (a frozen server) would hold the flag unread: the
// watch ends the process a few seconds later.
void Anotar(int) {
    pedida.store(true);
    VigilarCancelacion();
}

}  // namespace

CInterrupcionCli::CInterrupcionCli() {
    pedida.store(false);
    struct sigaction accion {};
    accion.sa_handler = Anotar;
    sigemptyset(&accion.sa_mask);
    for (std::size_t i = 0; i < std::size(kSenalesParada); ++i)
        sigaction(kSenalesParada[i], &accion, &anteriores_[i]);
}

CInterrupcionCli::~CInterrupcionCli() {
    if (pedida.load()) TerminarVigilancia();
    for (std::size_t i = 0; i < std::size(kSenalesParada); ++i)
        sigaction(kSenalesParada[i], &anteriores_[i], nullptr);
}

bool CInterrupcionCli::Pedida() const { return pedida.load(); }
