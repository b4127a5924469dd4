#include "analysis/LimitePixeles.h"

#include <atomic>

namespace {
std::atomic<std::int64_t> maximo{kMegapixelesPorDefecto};
}  // namespace

void FijarMaxMegapixeles(std::int64_t megapixeles) { maximo.store(megapixeles); }

std::int64_t MaxMegapixeles() { return maximo.load(); }

bool DentroDelLimitePixeles(std::int64_t ancho, std::int64_t alto) {
    if (ancho < 0) ancho = -ancho;
    if (alto < 0) alto = -alto;
    // Both come from 32-bit header fields: the product fits in 64 bits.
    return ancho * alto <= MaxMegapixeles() * 1'000'000;
}
