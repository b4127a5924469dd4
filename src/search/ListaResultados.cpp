#include "search/ListaResultados.h"

#include <fmt/core.h>

#include <algorithm>

#include "analysis/RutaFichero.h"
#include "db/TextosFallo.h"
#include "search/OpcionesBusqueda.h"
#include "search/ResultadoImagen.h"

std::vector<FilaResultado> ListaDeCandidatos(const std::vector<ResultadoImagen>& slots,
                                             const OpcionesBusqueda& opciones) {
    std::vector<const ResultadoImagen*> filas;
    for (const ResultadoImagen& slot : slots)
        if (slot.Parecido >= std::max(0, opciones.umbral)) filas.push_back(&slot);
    const auto menor = [&](const ResultadoImagen* a, const ResultadoImagen* b) {
        switch (opciones.orden) {
            case ClaveOrden::Nombre:
                return a->Nombre < b->Nombre;
            case ClaveOrden::Puntos:
                return a->NumPuntos < b->NumPuntos;
            case ClaveOrden::Parecido:
                break;
        }
        return a->Parecido < b->Parecido;
    };
    // Equal keys by name: the slots' order is an accident of the executor
    // and of the server's plan, and the list must not depend on it. Rows of
    // one key and name keep their slots' order (the pointers follow it), so
    // the order is total and the first few can be picked without sorting
    // all the rest.
    const auto antes = [&](const ResultadoImagen* a, const ResultadoImagen* b) {
        if (menor(a, b) || menor(b, a)) return opciones.ascendente ? menor(a, b) : menor(b, a);
        if (a->Nombre != b->Nombre) return a->Nombre < b->Nombre;
        return a < b;
    };
    const std::size_t limite = static_cast<std::size_t>(std::max(0, opciones.primeros.value_or(0)));
    if (opciones.primeros && filas.size() > limite) {
        std::partial_sort(filas.begin(), filas.begin() + static_cast<std::ptrdiff_t>(limite),
                          filas.end(), antes);
        filas.resize(limite);
    } else {
        std::sort(filas.begin(), filas.end(), antes);
    }
    std::vector<FilaResultado> lista;
    for (const ResultadoImagen* r : filas)
        lista.push_back(FilaDesdeNombre(r->Nombre, r->Parecido, r->NumPuntos));
    return lista;
}

std::optional<std::string> FilaImposible(const std::vector<FilaResultado>& filas) {
    const std::string kDanada = std::string(" ") + kFalloPosibleDano;
    for (const FilaResultado& f : filas) {
        if (f.nombre.empty())
            return std::string("La búsqueda ha leído un resultado sin nombre.") + kDanada;
        if (f.parecido < 0 || f.parecido > 100)
            return fmt::format("La búsqueda ha leído un parecido imposible ({} %) para «{}».{}",
                               f.parecido, f.nombre, kDanada);
        if (f.numPuntos < 0)
            return fmt::format(
                "La búsqueda ha leído un número de puntos imposible ({}) para «{}».{}", f.numPuntos,
                f.nombre, kDanada);
    }
    return std::nullopt;
}

FilaResultado FilaDesdeNombre(const std::string& nombre, int parecido, int numPuntos) {
    return {nombre, FicheroDe(nombre), CarpetaDe(nombre), parecido, numPuntos};
}
