/*
 * Sends a block to the heap or to its own mapping by comparing its byte count with kBloqueGrande.
 * Nothing is stored in the block about its origin, so it must be freed with the same size it was
 * reserved with.
 */
#include "search/memoria/AsignadorGrande.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace {

constexpr std::size_t kPaginaGrande = std::size_t{2} << 20;
constexpr std::size_t kBloqueGrande = std::size_t{1} << 20;

// Rounds up to a multiple of 2 MB, 3 MB giving 4 MB; the mask works because the page size is a
// power of two.
std::uintptr_t Redondear(std::uintptr_t n) {
    return (n + kPaginaGrande - 1) & ~(kPaginaGrande - 1);
}

}  // namespace

void* ReservarBloqueGrande(std::size_t bytes) {
    if (bytes < kBloqueGrande) return ::operator new(bytes);
    const std::size_t largo = Redondear(bytes);
    // One huge page more than needed, so that an aligned run fits; the rest
    // is given back at once.
    void* mapa = ::mmap(nullptr, largo + kPaginaGrande, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapa == MAP_FAILED) throw std::bad_alloc();
    const auto inicio = reinterpret_cast<std::uintptr_t>(mapa);
    const std::uintptr_t alineado = Redondear(inicio);
    // Gives back the unaligned head; the test below does the same for the tail, and both avoid an
    // munmap of length zero.
    if (alineado > inicio) ::munmap(mapa, alineado - inicio);
    const std::uintptr_t fin = inicio + largo + kPaginaGrande;
    if (fin > alineado + largo)
        ::munmap(reinterpret_cast<void*>(alineado + largo), fin - (alineado + largo));
    ::madvise(reinterpret_cast<void*>(alineado), largo, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(alineado);
}

void LiberarBloqueGrande(void* bloque, std::size_t bytes) {
    if (bytes < kBloqueGrande) {
        ::operator delete(bloque);
        return;
    }
    ::munmap(bloque, Redondear(bytes));
}
