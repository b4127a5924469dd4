/*
 * Computes with decimals held as a 128-bit integer mantissa and a count of decimal places.
 * Reading, adding and multiplying check the size before they scale or multiply, then pass through
 * Normalizado, which strips trailing zeros. Addition and comparison first bring both operands to
 * the same number of places through Alinear. Subtraction is addition of the negated operand.
 */
#include "db/fsql/DecimalFSQL.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>

namespace {

using Entero128 = __int128;

// 10^36: mantissas stay below it, so sums and one scaling step cannot overflow.
constexpr Entero128 Potencia10(int n) {
    Entero128 p = 1;
    for (int k = 0; k < n; ++k) p *= 10;
    return p;
}
constexpr int kDigitosMaximos = 36;
constexpr Entero128 kLimite = Potencia10(kDigitosMaximos);

Entero128 Absoluto(Entero128 v) { return v < 0 ? -v : v; }

// Multiplies *m by 10 pasos times. On failure *m is left partly scaled, so callers must discard
// it. Zero accepts any number of steps.
bool Escalar(Entero128* m, int pasos) {
    for (int k = 0; k < pasos; ++k) {
        // The test comes before the multiplication: 10^35 is refused because ten times it would
        // reach the limit.
        if (Absoluto(*m) >= kLimite / 10) return false;
        *m *= 10;
    }
    return true;
}

// [+-] one to three digits.
bool LeerExponente(const std::string& texto, int* exponente) {
    std::size_t i = 0;
    const bool negativo = !texto.empty() && texto[0] == '-';
    if (!texto.empty() && (texto[0] == '-' || texto[0] == '+')) i = 1;
    // At least one digit must follow the sign, and the cap of three keeps valor far from int
    // overflow.
    if (i == texto.size() || texto.size() - i > 3) return false;
    int valor = 0;
    for (; i < texto.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(texto[i]))) return false;
        valor = valor * 10 + (texto[i] - '0');
    }
    *exponente = negativo ? -valor : valor;
    return true;
}

}  // namespace

std::optional<DecimalFSQL> DecimalFSQL::Normalizado(Entero128 mantisa, int escala) {
    // Zeros go before the limit is checked, so they cannot cause a refusal: 1250 with scale 2
    // becomes 125 with scale 1. A zero mantissa ends with scale 0.
    while (escala > 0 && mantisa % 10 == 0) {
        mantisa /= 10;
        --escala;
    }
    if (Absoluto(mantisa) >= kLimite || escala > kDigitosMaximos) return std::nullopt;
    return DecimalFSQL(mantisa, escala);
}

std::optional<DecimalFSQL> DecimalFSQL::Leer(const std::string& texto) {
    std::size_t i = 0;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == '-' || texto[i] == '+')) negativo = texto[i++] == '-';
    Entero128 mantisa = 0;
    int escala = 0;
    int digitos = 0;
    bool enFraccion = false;
    for (; i < texto.size(); ++i) {
        const char c = texto[i];
        if (c == '.' && !enFraccion) {
            enFraccion = true;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        // Leading zeros count as digits read but take no room in the mantissa. "0.05" ends with
        // mantissa 5 and scale 2.
        if (mantisa == 0 && c == '0') {
            if (enFraccion) ++escala;
            ++digitos;
            continue;
        }
        if (!Escalar(&mantisa, 1)) return std::nullopt;
        mantisa += c - '0';
        if (enFraccion) ++escala;
        ++digitos;
    }
    if (digitos == 0) return std::nullopt;
    if (i < texto.size() && (texto[i] == 'e' || texto[i] == 'E')) {
        int exponente = 0;
        if (!LeerExponente(texto.substr(i + 1), &exponente)) return std::nullopt;
        // For "1.5e3" the mantissa is 15 and the scale 1 - 3 = -2; the negative scale is removed
        // below by multiplying, giving 1500 with scale 0.
        escala -= exponente;
        i = texto.size();
    }
    if (i != texto.size()) return std::nullopt;
    // Zero leaves here without its sign or exponent, so "-0" and "0e999" are the same value as
    // "0".
    if (mantisa == 0) return DecimalFSQL(0, 0);
    if (escala < 0) {
        if (!Escalar(&mantisa, -escala)) return std::nullopt;
        escala = 0;
    }
    return Normalizado(negativo ? -mantisa : mantisa, escala);
}

std::optional<DecimalFSQL> DecimalFSQL::DeDouble(double valor) {
    if (!std::isfinite(valor)) return std::nullopt;
    // fmt may write an exponent, as in 1e+20, which Leer accepts.
    return Leer(fmt::format("{}", valor));
}

DecimalFSQL DecimalFSQL::Entero(long long valor) { return DecimalFSQL(valor, 0); }

bool DecimalFSQL::Alinear(DecimalFSQL* a, DecimalFSQL* b) {
    // Only the operand with fewer places is scaled: for 1.5 and 0.25, 15 becomes 150 with scale 2,
    // beside 25.
    DecimalFSQL* menor = a->escala_ < b->escala_ ? a : b;
    const DecimalFSQL* mayor = menor == a ? b : a;
    if (!Escalar(&menor->mantisa_, mayor->escala_ - menor->escala_)) return false;
    menor->escala_ = mayor->escala_;
    return true;
}

std::optional<DecimalFSQL> DecimalFSQL::Sumar(const DecimalFSQL& a, const DecimalFSQL& b) {
    DecimalFSQL x = a, y = b;
    if (!Alinear(&x, &y)) return std::nullopt;
    // Both mantissas are below 10^36, so their sum fits easily in 128 bits; Normalizado then
    // applies the limit.
    return Normalizado(x.mantisa_ + y.mantisa_, x.escala_);
}

std::optional<DecimalFSQL> DecimalFSQL::Restar(const DecimalFSQL& a, const DecimalFSQL& b) {
    return Sumar(a, DecimalFSQL(-b.mantisa_, b.escala_));
}

std::optional<DecimalFSQL> DecimalFSQL::Multiplicar(const DecimalFSQL& a, const DecimalFSQL& b) {
    if (a.mantisa_ == 0 || b.mantisa_ == 0) return DecimalFSQL(0, 0);
    // Both below 10^36 in size; the product fits when their digit counts allow.
    const Entero128 maximo = kLimite / Absoluto(b.mantisa_);
    // Dividing the limit avoids computing a product that might overflow. If b's mantissa is 10^20,
    // a's must be below 10^16. A zero b has already returned, so the division is defined.
    if (Absoluto(a.mantisa_) >= maximo) return std::nullopt;
    return Normalizado(a.mantisa_ * b.mantisa_, a.escala_ + b.escala_);
}

int DecimalFSQL::Comparar(const DecimalFSQL& otro) const {
    DecimalFSQL x = *this, y = otro;
    // A failed Alinear may leave x or y half scaled, so this branch reads only the original
    // operands.
    if (!Alinear(&x, &y)) {
        // Too far apart to align: the one with the larger integer part wins.
        if (Signo() != otro.Signo()) return Signo() < otro.Signo() ? -1 : 1;
        // Alignment fails only when the operand with fewer places would reach 10^36, so that one
        // is larger in size. For 10^30 against 0.0000001 this gives 1; with both negative, -1.
        const bool esteMasLargo = escala_ < otro.escala_;
        return (esteMasLargo == (Signo() > 0)) ? 1 : -1;
    }
    return x.mantisa_ < y.mantisa_ ? -1 : (x.mantisa_ > y.mantisa_ ? 1 : 0);
}

std::string DecimalFSQL::Texto() const {
    Entero128 v = Absoluto(mantisa_);
    std::string digitos;
    // The do-while writes "0" for a zero mantissa.
    do {
        digitos.insert(digitos.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    } while (v > 0);
    if (escala_ > 0) {
        // Mantissa 5 with scale 2 is padded to "005", and the point then goes in to give "0.05".
        if (static_cast<int>(digitos.size()) <= escala_)
            digitos.insert(0, static_cast<std::size_t>(escala_ - digitos.size() + 1), '0');
        digitos.insert(digitos.size() - static_cast<std::size_t>(escala_), ".");
    }
    return mantisa_ < 0 ? "-" + digitos : digitos;
}
