#include "search/CTablaCandidatos.h"

#include <algorithm>

#include "analysis/Redondear.h"

namespace {

std::string_view Recortado(const std::string& nombre) {
    return std::string_view(nombre).substr(0, ResultadoImagen::kMaxNombre);
}

}  // namespace

CTablaCandidatos::CTablaCandidatos(int capacidad) : slots_(capacidad > 0 ? capacidad : 0) {}

ResultadoImagen* CTablaCandidatos::SlotDesdeLlenado(const std::string& nombre, bool* nuevo) {
    *nuevo = false;
    const std::string_view recortado = Recortado(nombre);
    const auto indices = porNombre_.find(recortado);
    if (indices != porNombre_.end()) {
        if (const int k = indices->second.Desde(llenado_); k >= 0) return &slots_[k];
    }
    int libre = std::max(llenado_, libreDesde_);
    while (libre < Capacidad() && !slots_[libre].Nombre.empty()) ++libre;
    libreDesde_ = libre;
    if (libre >= Capacidad()) return nullptr;
    *nuevo = true;
    return Nombrar(libre, nombre);
}

ResultadoImagen* CTablaCandidatos::Nombrar(int k, const std::string& nombre) {
    if (k < 0 || k >= Capacidad()) return nullptr;
    ResultadoImagen& slot = slots_[k];
    slot.Nombre = Recortado(nombre);
    porNombre_[slot.Nombre].Anadir(k);
    return &slot;
}

ResultadoImagen* CTablaCandidatos::SlotPorNombre(const std::string& nombre) {
    const auto indices = porNombre_.find(Recortado(nombre));
    if (indices == porNombre_.end()) return nullptr;
    return &slots_[indices->second.primero];
}

int CTablaCandidatos::Indices::Desde(int k) const {
    if (primero >= k) return primero;
    const auto siguiente = std::lower_bound(resto.begin(), resto.end(), k);
    return siguiente != resto.end() ? *siguiente : -1;
}

void CTablaCandidatos::Indices::Anadir(int k) {
    if (primero < 0) {
        primero = k;
        return;
    }
    if (k < primero) std::swap(k, primero);
    resto.insert(std::upper_bound(resto.begin(), resto.end(), k), k);
}

void CTablaCandidatos::Elevar(ResultadoImagen& slot, double valor) {
    if (slot.Parecido < valor) slot.Parecido = Redondear(valor);
}
