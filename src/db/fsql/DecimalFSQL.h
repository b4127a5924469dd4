#pragma once
// Exact decimal numbers of up to 36 digits, enough to turn a threshold and a
// margin into the bounds of a range without rounding the edge of the range.
// Every operation that would lose digits answers std::nullopt instead.

#include <optional>
#include <string>

class DecimalFSQL {
public:
    // "12", "-0.25", "1.5e3", ".5"; nullopt for anything else or too many digits.
    static std::optional<DecimalFSQL> Leer(const std::string& texto);
    // The shortest decimal that reads back as the same double; nullopt for
    // infinities and NaN.
    static std::optional<DecimalFSQL> DeDouble(double valor);
    static DecimalFSQL Entero(long long valor);

    static std::optional<DecimalFSQL> Sumar(const DecimalFSQL& a, const DecimalFSQL& b);
    static std::optional<DecimalFSQL> Restar(const DecimalFSQL& a, const DecimalFSQL& b);
    static std::optional<DecimalFSQL> Multiplicar(const DecimalFSQL& a, const DecimalFSQL& b);

    int Signo() const { return mantisa_ > 0 ? 1 : (mantisa_ < 0 ? -1 : 0); }
    // -1, 0 or 1. Values too far apart to align compare by sign and size.
    int Comparar(const DecimalFSQL& otro) const;
    // Plain notation without exponent or trailing zeros: "49", "-12.5".
    std::string Texto() const;

private:
    using Entero128 = __int128;
    DecimalFSQL(Entero128 mantisa, int escala) : mantisa_(mantisa), escala_(escala) {}
    static std::optional<DecimalFSQL> Normalizado(Entero128 mantisa, int escala);
    static bool Alinear(DecimalFSQL* a, DecimalFSQL* b);

    Entero128 mantisa_ = 0;
    int escala_ = 0;  // value = mantisa_ / 10^escala_, escala_ >= 0
};
