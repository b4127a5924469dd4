/*
 * Parses numbers by hand or with std::from_chars, which ignores the locale; two functions read a
 * leading number and one demands the whole text.
 */
#include "settings/Numeros.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

int EnteroDeTexto(std::string_view texto) {
    std::size_t i = 0;
    while (i < texto.size() && (texto[i] == ' ' || texto[i] == '\t')) ++i;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) negativo = texto[i++] == '-';
    long long valor = 0;
    // One past the int maximum, so that "-2147483648" is exact; "99999999999" stops here on each
    // further digit and valor cannot overflow.
    constexpr long long kTope = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    for (; i < texto.size() && texto[i] >= '0' && texto[i] <= '9'; ++i)
        valor = std::min(kTope, valor * 10 + (texto[i] - '0'));
    if (negativo) return static_cast<int>(-valor);
    return static_cast<int>(std::min<long long>(valor, std::numeric_limits<int>::max()));
}

double RealInicial(std::string_view texto) {
    while (!texto.empty() && (texto.front() == ' ' || texto.front() == '\t'))
        texto.remove_prefix(1);
    const bool negativo = !texto.empty() && texto.front() == '-';
    if (!texto.empty() && (texto.front() == '+' || negativo)) texto.remove_prefix(1);
    // from_chars takes a "-" itself, so "--5" would otherwise read as 5.
    if (!texto.empty() && texto.front() == '-') return 0;
    double valor = 0;
    // Without a number valor keeps its 0.
    std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    return negativo ? -valor : valor;
}

std::optional<double> RealDeTexto(std::string_view texto) {
    // from_chars takes no leading "+"; a plain decimal may have one.
    if (texto.size() > 1 && texto[0] == '+' && texto[1] != '-') texto.remove_prefix(1);
    double valor = 0;
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    // from_chars accepts "inf" and "nan", hence the finite check; fin short of the end refuses
    // "2.5x".
    if (error != std::errc() || fin != texto.data() + texto.size() || !std::isfinite(valor))
        return std::nullopt;
    return valor;
}
