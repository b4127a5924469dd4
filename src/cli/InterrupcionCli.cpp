#include "cli/InterrupcionCli.h"

#include <atomic>

namespace {

std::atomic<bool> pedida{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void Anotar(int) { pedida.store(true); }

}  // namespace

CInterrupcionCli::CInterrupcionCli() {
    pedida.store(false);
    struct sigaction accion {};
    accion.sa_handler = Anotar;
    sigemptyset(&accion.sa_mask);
    sigaction(SIGINT, &accion, &anteriorInt_);
    sigaction(SIGTERM, &accion, &anteriorTerm_);
}

CInterrupcionCli::~CInterrupcionCli() {
    sigaction(SIGINT, &anteriorInt_, nullptr);
    sigaction(SIGTERM, &anteriorTerm_, nullptr);
}

bool CInterrupcionCli::Pedida() const { return pedida.load(); }
