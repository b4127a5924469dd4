#pragma once
// Splits [0, n) into one stretch per processor and runs hacer(desde, hasta)
// on each at once, the first on the calling thread; returns when all are
// done. Small amounts stay on the calling thread: a thread costs more than
// scoring a few thousand images. An exception thrown on another thread (a
// failure to allocate) is thrown again here once all have ended, as if the
// work had run on the calling thread alone.

#include <algorithm>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

template <typename Hacer>
void EnParalelo(std::size_t n, Hacer&& hacer, std::size_t minimoPorHilo = 2048) {
    const std::size_t procesadores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t hilos = std::clamp<std::size_t>(n / minimoPorHilo, 1, procesadores);
    if (hilos == 1) {
        hacer(std::size_t{0}, n);
        return;
    }
    std::vector<std::thread> otros;
    std::vector<std::exception_ptr> fallos(hilos);
    const std::size_t tramo = (n + hilos - 1) / hilos;
    for (std::size_t h = 1; h < hilos; ++h) {
        const std::size_t desde = std::min(n, h * tramo), hasta = std::min(n, desde + tramo);
        otros.emplace_back([&hacer, &fallo = fallos[h], desde, hasta] {
            try {
                hacer(desde, hasta);
            } catch (...) {
                fallo = std::current_exception();
            }
        });
    }
    try {
        hacer(std::size_t{0}, std::min(n, tramo));
    } catch (...) {
        fallos[0] = std::current_exception();
    }
    for (std::thread& t : otros) t.join();
    for (const std::exception_ptr& fallo : fallos)
        if (fallo) std::rethrow_exception(fallo);
}
