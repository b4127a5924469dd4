/*
 * Sorts the other images by their similarity to the query and keeps only whether each one shares
 * its class.
 */
#include "evaluation/OrdenConsulta.h"

#include <algorithm>

namespace {

// Below every similarity a search writes (0 to 100).
constexpr int kNoListada = -1;

struct Puesto {
    int parecido;
    bool relevante;
};

// On equal similarity the images of other classes go first, so a tie does not raise the measures.
// Elements that still compare equal are identical, so an unstable sort gives the same ranking.
bool Antes(const Puesto& a, const Puesto& b) {
    if (a.parecido != b.parecido) return a.parecido > b.parecido;
    return !a.relevante && b.relevante;
}

}  // namespace

Relevancias OrdenDeConsulta(int consulta, const std::vector<int>& clases,
                            const std::vector<std::optional<int>>& parecidos) {
    std::vector<Puesto> puestos;
    for (std::size_t i = 0; i < clases.size(); ++i) {
        if (static_cast<int>(i) == consulta) continue;
        puestos.push_back({parecidos[i].value_or(kNoListada), clases[i] == clases[consulta]});
    }
    std::sort(puestos.begin(), puestos.end(), Antes);
    Relevancias orden;
    for (const auto& p : puestos) orden.push_back(p.relevante);
    return orden;
}
