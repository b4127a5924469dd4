/*
 * Counts reserved bytes under a mutex: a reservation blocks until its bytes fit under the total,
 * and a release wakes the waiters to test again.
 */
#include "collection/CPresupuestoMemoria.h"

#include <unistd.h>

namespace {
constexpr std::int64_t kSinDato = std::int64_t{1} << 30;
}  // namespace

std::int64_t CPresupuestoMemoria::PorDefecto() {
    const long paginas = ::sysconf(_SC_PHYS_PAGES);
    const long pagina = ::sysconf(_SC_PAGESIZE);
    if (paginas <= 0 || pagina <= 0) return kSinDato;
    return static_cast<std::int64_t>(paginas) * pagina / 2;
}

void CPresupuestoMemoria::Reservar(std::int64_t bytes) {
    std::unique_lock bloqueo(mutex_);
    liberada_.wait(bloqueo, [&] { return enUso_ + bytes <= total_; });
    enUso_ += bytes;
}

void CPresupuestoMemoria::Liberar(std::int64_t bytes) {
    {
        std::lock_guard bloqueo(mutex_);
        enUso_ -= bytes;
    }
    // Waiters want different sizes, so waking just one could pick one that still does not fit.
    liberada_.notify_all();
}
