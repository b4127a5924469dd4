/*
 * Edits a bounded list whose vector runs oldest to newest, so index 0 is the back and a full list
 * loses its front.
 */
#include "analysis/CListaPuntos.h"

#include <algorithm>

void CListaPuntos::InsertarPrimero(Punto p) {
    if (capacidad_ <= 0) return;
    if (Cuenta() == capacidad_) entradas_.erase(entradas_.begin());
    entradas_.push_back(p);
}

void CListaPuntos::Eliminar(std::int64_t i) {
    if (i < 0 || i >= Cuenta()) return;
    entradas_.erase(entradas_.end() - 1 - i);
}

bool CListaPuntos::Contiene(Punto p) const {
    return std::find(entradas_.begin(), entradas_.end(), p) != entradas_.end();
}
