#include "analysis/BusquedaCierre.h"

BusquedaCierre::BusquedaCierre(const std::uint8_t* buffer, std::int32_t ancho, std::int32_t alto)
    : movimientos_(buffer, ancho, alto),
      pixeles_(static_cast<std::int64_t>(ancho) * alto),
      marcas_(UsoBytes::kMarcasTrazado, static_cast<std::size_t>(pixeles_)),
      visitado_(marcas_.Bytes()) {}

BusquedaCierre::~BusquedaCierre() { OlvidarVisitas(); }

bool BusquedaCierre::Buscar(Punto inicio) {
    OlvidarVisitas();
    inicio_ = inicio;
    // Every white pixel once and the start again; the clean-up after a discarded blob
    // can add pixels, so the bound is the whole buffer.
    camino_ = CListaPuntos(pixeles_ + 1);
    marcos_.clear();
    trabajo_ = 0;
    Avanzar(inicio, 1);
    while (!marcos_.empty()) {
        Marco& marco = marcos_.back();
        const int codigo = SiguienteCandidato(marco);
        if (codigo == 0) {
            Retroceder();
            continue;
        }
        const Punto c = MovimientosBorde::Vecino(marco.p, codigo);
        if (c == inicio_) {
            camino_.InsertarPrimero(c);
            return true;
        }
        if (visitado_[movimientos_.Indice(c)] == 0) {
            Avanzar(c, MovimientosBorde::Direccion(codigo));
        }
    }
    return false;
}

void BusquedaCierre::Avanzar(Punto c, int direccion) {
    camino_.InsertarPrimero(c);
    const std::size_t indice = movimientos_.Indice(c);
    visitas_.push_back(indice);  // first, so that no mark is left set if this throws
    visitado_[indice] = 1;
    marcos_.push_back({c, static_cast<std::uint8_t>(direccion), 0});
}

// Advances the frame's attempt counter past rejected codes; 0 when none is left.
int BusquedaCierre::SiguienteCandidato(Marco& marco) {
    while (++marco.intento <= 8) {
        ++trabajo_;
        const int codigo = MovimientosBorde::CodigoIntento(marco.direccion, marco.intento);
        if (movimientos_.Aceptable(marco.p, codigo)) return codigo;
    }
    return 0;
}

// The frame on top has no candidate left: its pixel leaves the path (but stays
// marked). The start pixel stays on the path until the search ends.
void BusquedaCierre::Retroceder() {
    marcos_.pop_back();
    if (!marcos_.empty()) camino_.Eliminar(0);
}

void BusquedaCierre::OlvidarVisitas() {
    for (const std::size_t indice : visitas_) visitado_[indice] = 0;
    visitas_.clear();
}
