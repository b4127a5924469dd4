/*
 * Keeps the candidates' sizes and penalties in memory as two groups: images known by name and one
 * block of same-sized images known only by number. Datos looks in the names first and falls back
 * on the block. A separate set of charged sizes outlives Vaciar, so CobradosEntre can still list
 * them for a reset.
 */
#include "search/CCuentaCandidatos.h"

namespace {

bool EnRango(const DatosImagen& d, int lo, int hi) {
    return d.numPuntos >= lo && d.numPuntos <= hi;
}

}  // namespace

void CCuentaCandidatos::AnotarIguales(int numPuntos, std::size_t cuantas) {
    iguales_ = DatosImagen{numPuntos, 0};
    cuantasIguales_ = cuantas;
}

void CCuentaCandidatos::AnotarCopiado(const std::string& nombre, int numPuntos, long long cargo) {
    copiados_[nombre] = DatosImagen{numPuntos, static_cast<int>(cargo)};
    AnotarCobro(numPuntos, cargo);
}

void CCuentaCandidatos::Cobrar(const std::string& nombre, long long cargo) {
    // Datos runs before the insertion, so an image leaving the block starts with the block's size
    // and penalty. With 10 in the block, charging one gives 1 named and 9 left, and Cuantas stays
    // 10.
    auto [it, nuevo] = copiados_.try_emplace(nombre, Datos(nombre));
    AnotarCobro(it->second.numPuntos, cargo);
    // A whole copy charged on its own is counted by name from now on.
    if (nuevo && cuantasIguales_ > 0) --cuantasIguales_;
    it->second.penalizacion = static_cast<int>(it->second.penalizacion + cargo);
}

void CCuentaCandidatos::CobrarTamano(int numPuntos, int cargo) {
    AnotarCobro(numPuntos, cargo);
    if (iguales_ && iguales_->numPuntos == numPuntos) iguales_->penalizacion += cargo;
    for (auto& [nombre, datos] : copiados_)
        if (datos.numPuntos == numPuntos) datos.penalizacion += cargo;
}

void CCuentaCandidatos::Reiniciar(int lo, int hi) {
    // Both ends are included: lo = 3 and hi = 5 drop sizes 3, 4 and 5.
    cobrados_.erase(cobrados_.lower_bound(lo), cobrados_.upper_bound(hi));
    if (iguales_ && EnRango(*iguales_, lo, hi)) iguales_->penalizacion = 0;
    for (auto& [nombre, datos] : copiados_)
        if (EnRango(datos, lo, hi)) datos.penalizacion = 0;
}

void CCuentaCandidatos::Vaciar() {
    copiados_.clear();
    iguales_.reset();
    cuantasIguales_ = 0;
}

std::optional<std::vector<int>> CCuentaCandidatos::CobradosEntre(int lo, int hi) const {
    if (cobradoSinTamano_) return std::nullopt;
    return std::vector<int>(cobrados_.lower_bound(lo), cobrados_.upper_bound(hi));
}

void CCuentaCandidatos::AnotarCobro(int numPuntos, long long cargo) {
    if (cargo == 0) return;
    // Size 0 is what Datos gives an image it does not hold; after such a charge CobradosEntre
    // cannot list the sizes and returns nullopt.
    if (numPuntos > 0)
        cobrados_.insert(numPuntos);
    else
        cobradoSinTamano_ = true;
}

DatosImagen CCuentaCandidatos::Datos(const std::string& nombre) const {
    const auto copiado = copiados_.find(nombre);
    if (copiado != copiados_.end()) return copiado->second;
    return iguales_.value_or(DatosImagen{});
}
