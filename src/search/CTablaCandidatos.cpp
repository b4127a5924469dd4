#include "search/CTablaCandidatos.h"

#include <algorithm>

#include "analysis/Redondear.h"

namespace {

std::string Recortado(const std::string& nombre) {
    return nombre.substr(0, ResultadoImagen::kMaxNombre);
}

}  // namespace

CTablaCandidatos::CTablaCandidatos(int capacidad) : slots_(capacidad > 0 ? capacidad : 0) {}

ResultadoImagen* CTablaCandidatos::SlotDesdeLlenado(const std::string& nombre, bool* nuevo) {
    *nuevo = false;
    const std::string recortado = Recortado(nombre);
    const auto indices = porNombre_.find(recortado);
    if (indices != porNombre_.end()) {
        const auto k = std::lower_bound(indices->second.begin(), indices->second.end(), llenado_);
        if (k != indices->second.end()) return &slots_[*k];
    }
    int libre = std::max(llenado_, libreDesde_);
    while (libre < Capacidad() && !slots_[libre].Nombre.empty()) ++libre;
    libreDesde_ = libre;
    if (libre >= Capacidad()) return nullptr;
    *nuevo = true;
    return Nombrar(libre, recortado);
}

ResultadoImagen* CTablaCandidatos::Nombrar(int k, const std::string& nombre) {
    if (k < 0 || k >= Capacidad()) return nullptr;
    ResultadoImagen& slot = slots_[k];
    slot.Nombre = Recortado(nombre);
    std::vector<int>& indices = porNombre_[slot.Nombre];
    indices.insert(std::upper_bound(indices.begin(), indices.end(), k), k);
    return &slot;
}

ResultadoImagen* CTablaCandidatos::SlotPorNombre(const std::string& nombre) {
    const auto indices = porNombre_.find(Recortado(nombre));
    if (indices == porNombre_.end() || indices->second.empty()) return nullptr;
    return &slots_[indices->second.front()];
}

void CTablaCandidatos::Elevar(ResultadoImagen& slot, double valor) {
    if (slot.Parecido < valor) slot.Parecido = Redondear(valor);
}
