#pragma once
// One value of a result row, kept as the database gave it and converted on
// reading the way the callers expect: NULL reads as 0 or "", numbers round to
// the nearest integer, text reads by its leading number.

#include <string>

class CCelda {
public:
    static CCelda Nula() { return CCelda(); }
    static CCelda Entero(long long valor);
    static CCelda Real(double valor);
    static CCelda Texto(std::string valor);

    int ComoEntero() const;
    double ComoReal() const;
    std::string ComoTexto() const;

private:
    enum class Tipo { Nulo, Entero, Real, Texto };
    Tipo tipo_ = Tipo::Nulo;
    long long entero_ = 0;
    double real_ = 0;
    std::string texto_;
};
