/*
 * Spaces out the retries of a lock with growing sleeps until the limit has passed.
 */
#include "db/sqlite/CEsperaOcupada.h"

#include <algorithm>
#include <thread>

bool CEsperaOcupada::Esperar(int intento) {
    if (agotada_) return false;
    const auto ahora = std::chrono::steady_clock::now();
    // Retry 0 means a new lock, so its time starts here.
    if (intento == 0) inicio_ = ahora;
    const auto restante = limite_ - (ahora - inicio_);
    if (restante <= std::chrono::steady_clock::duration::zero()) {
        agotada_ = true;
        return false;
    }
    // Short sleeps first, as a lock is usually held briefly.
    const std::chrono::steady_clock::duration pausa =
        std::chrono::milliseconds(std::min(50, 1 << std::min(intento, 6)));
    // The pauses are 1, 2, 4, 8, 16, 32 and then 50 ms, the last cut to the time left.
    std::this_thread::sleep_for(std::min(pausa, restante));
    return true;
}
