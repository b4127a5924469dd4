#pragma once
// An allocator for the snapshot's large arrays: a block of a megabyte or more
// is mapped on its own, aligned to 2 MB and offered to the kernel for huge
// pages, so that filling tens of megabytes costs a page fault per 2 MB
// instead of one per 4 KB (on a virtual machine each fault costs
// microseconds). Smaller blocks come from the ordinary heap. The advice is
// only that: where huge pages are off, the block is an ordinary mapping.

#include <cstddef>

void* ReservarBloqueGrande(std::size_t bytes);
void LiberarBloqueGrande(void* bloque, std::size_t bytes);

template <typename T>
struct AsignadorGrande {
    using value_type = T;

    AsignadorGrande() = default;
    template <typename U>
    AsignadorGrande(const AsignadorGrande<U>&) {}

    T* allocate(std::size_t n) { return static_cast<T*>(ReservarBloqueGrande(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { LiberarBloqueGrande(p, n * sizeof(T)); }

    friend bool operator==(const AsignadorGrande&, const AsignadorGrande&) { return true; }
};
