#pragma once
// One value of a result row, kept as the database gave it and converted on
// reading the way the callers expect: NULL reads as 0 or "", numbers round to
// the nearest integer, text reads by its leading number. A text lives in the
// result's buffer of texts, which every reading is given: a result of many
// rows then holds 16 bytes a value and its texts' characters, not a string
// and its allocation a value.

#include <cstdint>
#include <string>
#include <string_view>

class CCelda {
public:
    static CCelda Nula() { return CCelda(); }
    static CCelda Entero(long long valor);
    static CCelda Real(double valor);
    // The text at [inicio, inicio + longitud) of the result's texts.
    static CCelda Texto(std::size_t inicio, std::uint32_t longitud);

    int ComoEntero(std::string_view textos) const;
    double ComoReal(std::string_view textos) const;
    std::string ComoTexto(std::string_view textos) const;

private:
    std::string_view TextoEn(std::string_view textos) const {
        return textos.substr(inicio_, longitud_);
    }

    enum class Tipo : unsigned char { Nulo, Entero, Real, Texto };
    Tipo tipo_ = Tipo::Nulo;
    std::uint32_t longitud_ = 0;
    union {
        long long entero_ = 0;
        double real_;
        std::size_t inicio_;
    };
};
