/*
 * A cell holds a number or, for text, just a position and length in a buffer kept elsewhere. The
 * conversions therefore take that buffer, which must be the one the position refers to. A null
 * cell reads as 0 or as empty text.
 */
#include "db/CCelda.h"

#include <fmt/format.h>

#include <climits>
#include <cmath>
#include <cstdlib>

#include "settings/Numeros.h"

namespace {

// Out-of-range values saturate instead of wrapping into a wrong number.
int Acotar(double valor) {
    // Converting NaN or an out-of-range double to int is undefined behaviour, so these cases are
    // settled before the cast.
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

CCelda CCelda::Texto(std::size_t inicio, std::uint32_t longitud) {
    CCelda celda;
    celda.tipo_ = Tipo::Texto;
    celda.inicio_ = inicio;
    celda.longitud_ = longitud;
    return celda;
}

int CCelda::ComoEntero(std::string_view textos) const {
    switch (tipo_) {
        case Tipo::Entero:
            // Going through double may round beyond 2^53, but such values saturate anyway:
            // 5000000000 gives 2147483647.
            return Acotar(static_cast<double>(entero_));
        case Tipo::Real:
        case Tipo::Texto:
            // Rounds before the cast, which would truncate: 2.7 gives 3. In the default rounding
            // mode ties go to even, so 2.5 gives 2.
            return Acotar(std::nearbyint(ComoReal(textos)));
        case Tipo::Nulo:
            break;
    }
    return 0;
}

double CCelda::ComoReal(std::string_view textos) const {
    switch (tipo_) {
        case Tipo::Entero:
            return static_cast<double>(entero_);
        case Tipo::Real:
            return real_;
        case Tipo::Texto:
            return RealInicial(TextoEn(textos));
        case Tipo::Nulo:
            break;
    }
    return 0;
}

std::string CCelda::ComoTexto(std::string_view textos) const {
    switch (tipo_) {
        case Tipo::Entero:
            return std::to_string(entero_);
        case Tipo::Real:
            // Writes the shortest text that reads back as the same double: 0.1 stays "0.1".
            return fmt::format("{}", real_);
        case Tipo::Texto:
            return std::string(TextoEn(textos));
        case Tipo::Nulo:
            break;
    }
    return "";
}
