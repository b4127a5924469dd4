#include "db/CCelda.h"

#include <fmt/format.h>

#include <climits>
#include <cmath>
#include <cstdlib>

#include "settings/Numeros.h"

namespace {

// Out-of-range values saturate instead of wrapping into a wrong number.
int Acotar(double valor) {
    if (std::isnan(valor)) return 0;
    if (valor >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (valor <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(valor);
}

}  // namespace

CCelda CCelda::Entero(long long valor) {
    CCelda celda;
    celda.tipo_ = Tipo::Entero;
    celda.entero_ = valor;
    return celda;
}

CCelda CCelda::Real(double valor) {
    CCelda celda;
    celda.tipo_ = Tipo::Real;
    celda.real_ = valor;
    return celda;
}

CCelda CCelda::Texto(std::string valor) {
    CCelda celda;
    celda.tipo_ = Tipo::Texto;
    celda.texto_ = std::move(valor);
    return celda;
}

int CCelda::ComoEntero() const {
    switch (tipo_) {
        case Tipo::Entero:
            return Acotar(static_cast<double>(entero_));
        case Tipo::Real:
        case Tipo::Texto:
            return Acotar(std::nearbyint(ComoReal()));
        case Tipo::Nulo:
            break;
    }
    return 0;
}

double CCelda::ComoReal() const {
    switch (tipo_) {
        case Tipo::Entero:
            return static_cast<double>(entero_);
        case Tipo::Real:
            return real_;
        case Tipo::Texto:
            return RealInicial(texto_);
        case Tipo::Nulo:
            break;
    }
    return 0;
}

std::string CCelda::ComoTexto() const {
    switch (tipo_) {
        case Tipo::Entero:
            return std::to_string(entero_);
        case Tipo::Real:
            return fmt::format("{}", real_);
        case Tipo::Texto:
            return texto_;
        case Tipo::Nulo:
            break;
    }
    return "";
}
