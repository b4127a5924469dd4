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

CTablaCandidatos::CTablaCandidatos(int capacidad) : slots_(capacidad > 0 ? capacidad : 0) {}

// Every slot may get a name of its own: sized once, the index never rehashes
// while a search at 100,000 images fills it.
void CTablaCandidatos::Indexar() {
    if (sinIndexar_.empty()) return;
    porNombre_.reserve(slots_.size());
    for (int k : sinIndexar_) porNombre_[slots_[k].Nombre].Anadir(k);
    sinIndexar_.clear();
}

ResultadoImagen* CTablaCandidatos::SlotDesdeLlenado(std::string_view nombre, bool* nuevo) {
    *nuevo = false;
    Indexar();
    const std::string_view recortado = Recortado(nombre);
    const auto indices = porNombre_.find(recortado);
    if (indices != porNombre_.end()) {
        if (const int k = indices->second.Desde(llenado_); k >= 0) return &slots_[k];
    }
    ResultadoImagen* slot = NombrarLibre(nombre);
    *nuevo = slot != nullptr;
    return slot;
}

ResultadoImagen* CTablaCandidatos::NombrarLibre(std::string_view nombre) {
    int libre = std::max(llenado_, libreDesde_);
    while (libre < Capacidad() && !slots_[libre].Nombre.empty()) ++libre;
    libreDesde_ = libre;
    return libre < Capacidad() ? Nombrar(libre, nombre) : nullptr;
}

ResultadoImagen* CTablaCandidatos::Nombrar(int k, std::string_view nombre) {
    if (k < 0 || k >= Capacidad()) return nullptr;
    ResultadoImagen& slot = slots_[k];
    slot.Nombre = Recortado(nombre);
    sinIndexar_.push_back(k);
    return &slot;
}

std::vector<ResultadoImagen> CTablaCandidatos::SoltarSlots() {
    porNombre_.clear();
    sinIndexar_.clear();
    llenado_ = libreDesde_ = 0;
    std::vector<ResultadoImagen> slots;
    slots.swap(slots_);
    return slots;
}

ResultadoImagen* CTablaCandidatos::SlotPorNombre(std::string_view nombre) {
    Indexar();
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
