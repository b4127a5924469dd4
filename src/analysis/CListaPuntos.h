#pragma once
// A list of pixel positions of fixed capacity whose newest entry is at index 0: the
// contour tracer's path, and the contour it returns.

#include <cstdint>
#include <vector>

struct Punto {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const Punto&, const Punto&) = default;
};

class CListaPuntos {
public:
    CListaPuntos() = default;
    // REQUIRES: capacidad >= 0. Memory grows with the entries, not with the capacity.
    explicit CListaPuntos(std::int64_t capacidad) : capacidad_(capacidad) {}

    std::int64_t Cuenta() const { return static_cast<std::int64_t>(entradas_.size()); }
    std::int64_t Capacidad() const { return capacidad_; }

    // Entry i, 0 being the newest. REQUIRES: 0 <= i < Cuenta().
    const Punto& operator[](std::int64_t i) const {
        return entradas_[entradas_.size() - 1 - static_cast<std::size_t>(i)];
    }

    // Puts p at index 0, moving the others up one place. A full list drops its oldest
    // entry to make room, so Cuenta() never exceeds Capacidad().
    void InsertarPrimero(Punto p);
    // Removes entry i; nothing when i is not an entry's index.
    void Eliminar(std::int64_t i);
    // O(Cuenta()). The tracer keeps its own marks for a constant-time test.
    bool Contiene(Punto p) const;

private:
    std::vector<Punto> entradas_;  // oldest first, so the front of the list is the back here
    std::int64_t capacidad_ = 0;
};
