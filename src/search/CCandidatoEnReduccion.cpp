#include "search/CCandidatoEnReduccion.h"

#include <algorithm>

#include "search/Penalizacion.h"

CCandidatoEnReduccion::CCandidatoEnReduccion(std::string nombre, std::vector<PuntoCandidato> puntos,
                                             int penalizacion)
    : nombre_(std::move(nombre)), puntos_(std::move(puntos)), penalizacion_(penalizacion) {
    std::stable_sort(
        puntos_.begin(), puntos_.end(),
        [](const PuntoCandidato& a, const PuntoCandidato& b) { return a.orden < b.orden; });
}

void CCandidatoEnReduccion::Reducir(int p, int target) {
    for (; p > target && !puntos_.empty(); --p) {
        const auto menor = std::min_element(
            puntos_.begin(), puntos_.end(), [](const PuntoCandidato& a, const PuntoCandidato& b) {
                return a.curvatura != b.curvatura ? a.curvatura < b.curvatura : a.orden < b.orden;
            });
        Quitar(*menor, p, false);
    }
}

void CCandidatoEnReduccion::QuitarPosicion(int p, int k) {
    if (k < 1 || k > static_cast<int>(puntos_.size())) return;
    Quitar(puntos_[k - 1], p, true);
}

// A removal by position deletes every row of that Orden, one by curvature the
// row of that IdPunto; the distance goes to every row of the predecessor's
// Orden, and the rows after the removed IdPunto move down by one.
void CCandidatoEnReduccion::Quitar(const PuntoCandidato& punto, int p, bool porOrden) {
    const PuntoCandidato quitado = punto;  // `punto` lives in puntos_
    std::erase_if(puntos_, [&](const PuntoCandidato& q) {
        return porOrden ? q.orden == quitado.orden : q.id == quitado.id;
    });
    cargo_ += CalcularPenalizacion(quitado.curvatura, p, penalizacion_);
    const int heredero = Predecesor(quitado.orden, p);
    for (PuntoCandidato& q : puntos_) {
        if (q.orden == heredero) q.distancia += quitado.distancia;
    }
    for (PuntoCandidato& q : puntos_) {
        if (q.id > quitado.id) {
            --q.id;
            --q.orden;
        }
    }
}
