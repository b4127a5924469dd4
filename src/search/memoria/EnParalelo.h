#pragma once
// Splits [0, n) into one stretch per processor and runs hacer(desde, hasta)
// on each at once, the first on the calling thread; returns when all are
// done. Small amounts stay on the calling thread: a thread costs more than
// scoring a few thousand images.

#include <algorithm>
#include <cstddef>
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
    const std::size_t tramo = (n + hilos - 1) / hilos;
    for (std::size_t h = 1; h < hilos; ++h) {
        const std::size_t desde = std::min(n, h * tramo), hasta = std::min(n, desde + tramo);
        otros.emplace_back([&hacer, desde, hasta] { hacer(desde, hasta); });
    }
    hacer(std::size_t{0}, std::min(n, tramo));
    for (std::thread& t : otros) t.join();
}
