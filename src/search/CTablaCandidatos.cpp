#include "search/CTablaCandidatos.h"

#include "analysis/Redondear.h"

CTablaCandidatos::CTablaCandidatos(int capacidad) : slots_(capacidad > 0 ? capacidad : 0) {}

namespace {

std::string Recortado(const std::string& nombre) {
    return nombre.substr(0, ResultadoImagen::kMaxNombre);
}

}  // namespace

ResultadoImagen* CTablaCandidatos::SlotDesdeLlenado(const std::string& nombre, bool* nuevo) {
    const std::string recortado = Recortado(nombre);
    *nuevo = false;
    ResultadoImagen* libre = nullptr;
    for (int k = llenado_; k < Capacidad(); ++k) {
        ResultadoImagen& slot = slots_[k];
        if (!slot.Nombre.empty() && slot.Nombre == recortado) return &slot;
        if (slot.Nombre.empty() && libre == nullptr) libre = &slot;
    }
    if (libre != nullptr) {
        libre->Nombre = recortado;
        *nuevo = true;
    }
    return libre;
}

ResultadoImagen* CTablaCandidatos::SlotPorNombre(const std::string& nombre) {
    const std::string recortado = Recortado(nombre);
    for (ResultadoImagen& slot : slots_) {
        if (slot.Nombre == recortado) return &slot;
    }
    return nullptr;
}

ResultadoImagen* CTablaCandidatos::Slot(int k) {
    return k >= 0 && k < Capacidad() ? &slots_[k] : nullptr;
}

void CTablaCandidatos::Elevar(ResultadoImagen& slot, double valor) {
    if (slot.Parecido < valor) slot.Parecido = Redondear(valor);
}
