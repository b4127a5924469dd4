#include "search/CTablaCandidatos.h"

#include <algorithm>
#include <cmath>

#include "analysis/Redondear.h"

namespace {

std::string_view Recortado(std::string_view nombre) {
    return nombre.substr(0, ResultadoImagen::kMaxNombre);
}

// A score is an average of degrees that the server adds up as doubles, in the
// order its plan delivers the rows, and PostgreSQL's parallel workers change
// that order from run to run. An exact half then arrives as 87.49999999999999
// on one run and as 87.50000000000001 on the next, and would round differently.
// Taken to nine decimals, the sum's error is gone, while two scores that
// really differ still differ.
double SinErrorDeSuma(double valor) { return std::round(valor * 1e9) / 1e9; }

}  // namespace

// Every slot may get a name of its own: sized once, the index never rehashes
// while a search at 100,000 images fills it.
CTablaCandidatos::CTablaCandidatos(int capacidad) : slots_(capacidad > 0 ? capacidad : 0) {
    porNombre_.reserve(slots_.size());
}

ResultadoImagen* CTablaCandidatos::SlotDesdeLlenado(std::string_view nombre, bool* nuevo) {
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

ResultadoImagen* CTablaCandidatos::Nombrar(int k, std::string_view nombre) {
    if (k < 0 || k >= Capacidad()) return nullptr;
    ResultadoImagen& slot = slots_[k];
    slot.Nombre = Recortado(nombre);
    porNombre_[slot.Nombre].Anadir(k);
    return &slot;
}

ResultadoImagen* CTablaCandidatos::SlotPorNombre(std::string_view nombre) {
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
    valor = SinErrorDeSuma(valor);
    if (slot.Parecido < valor) slot.Parecido = Redondear(valor);
}
