#pragma once
// The order of many names byte by byte, as std::string_view compares them,
// for the snapshot's images. Names in a collection share long beginnings (the
// folders) and lie scattered in memory, so comparing them whole costs a cache
// miss or two a comparison. Instead each is sorted by a copy of sixteen of its
// bytes, from where they all begin to differ; names alike in those are then
// sorted among themselves by their next sixteen, and so on. The arrays are
// large ones (AsignadorGrande.h).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "search/memoria/AsignadorGrande.h"

namespace orden_nombres {

struct Clave {
    std::uint64_t alta = 0, baja = 0;
    std::uint32_t indice = 0;
};

// Past this many bytes alike, names are compared whole: a bound on the
// passes.
inline constexpr std::size_t kBytesPorClaves = 256;

// Bytes from `desde` on as a number that compares as they do; past the end,
// zeros, which put a name before any it begins.
inline std::uint64_t Ocho(std::string_view nombre, std::size_t desde) {
    std::uint64_t ocho = 0;
    for (std::size_t i = desde; i < desde + 8; ++i)
        ocho = (ocho << 8) | (i < nombre.size() ? static_cast<unsigned char>(nombre[i]) : 0u);
    return ocho;
}

inline bool MismaClave(const Clave& a, const Clave& b) {
    return a.alta == b.alta && a.baja == b.baja;
}

template <typename Nombre>
std::size_t PrincipioComun(std::uint32_t n, const Nombre& nombre) {
    if (n == 0) return 0;
    const std::string_view primero = nombre(0);
    std::size_t comun = primero.size();
    for (std::uint32_t i = 1; i < n && comun > 0; ++i) {
        const std::string_view otro = nombre(i);
        const std::size_t hasta = std::min(comun, otro.size());
        comun = static_cast<std::size_t>(
            std::mismatch(primero.begin(), primero.begin() + hasta, otro.begin()).first -
            primero.begin());
    }
    return comun;
}

template <typename Nombre>
void OrdenarEnteros(Clave* desde, Clave* hasta, const Nombre& nombre) {
    std::sort(desde, hasta,
              [&](const Clave& a, const Clave& b) { return nombre(a.indice) < nombre(b.indice); });
}

// Sorts names alike in their first `bytes` bytes.
template <typename Nombre>
void Ordenar(Clave* desde, Clave* hasta, std::size_t bytes, const Nombre& nombre) {
    for (Clave* c = desde; c != hasta; ++c) {
        const std::string_view n = nombre(c->indice);
        c->alta = Ocho(n, bytes);
        c->baja = Ocho(n, bytes + 8);
    }
    std::sort(desde, hasta, [](const Clave& a, const Clave& b) {
        return a.alta != b.alta ? a.alta < b.alta : a.baja < b.baja;
    });
    for (Clave* tramo = desde; tramo != hasta;) {
        Clave* fin = tramo + 1;
        std::size_t largo = nombre(tramo->indice).size();
        for (; fin != hasta && MismaClave(*fin, *tramo); ++fin)
            largo = std::max(largo, nombre(fin->indice).size());
        // Names that end within the keys may still differ by a NUL against
        // their end.
        if (fin - tramo > 1 && (largo <= bytes + 16 || bytes >= kBytesPorClaves))
            OrdenarEnteros(tramo, fin, nombre);
        else if (fin - tramo > 1)
            Ordenar(tramo, fin, bytes + 16, nombre);
        tramo = fin;
    }
}

}  // namespace orden_nombres

// The indices 0..n-1 in the order of nombre(i) (a std::string_view), ties in
// any order.
template <typename Nombre>
std::vector<std::uint32_t, AsignadorGrande<std::uint32_t>> OrdenNombres(std::uint32_t n,
                                                                        const Nombre& nombre) {
    std::vector<orden_nombres::Clave, AsignadorGrande<orden_nombres::Clave>> claves(n);
    for (std::uint32_t i = 0; i < n; ++i) claves[i].indice = i;
    orden_nombres::Ordenar(claves.data(), claves.data() + n,
                           orden_nombres::PrincipioComun(n, nombre), nombre);
    std::vector<std::uint32_t, AsignadorGrande<std::uint32_t>> orden(n);
    for (std::uint32_t i = 0; i < n; ++i) orden[i] = claves[i].indice;
    return orden;
}
