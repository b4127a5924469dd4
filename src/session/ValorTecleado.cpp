/*
 * Strips one leading "+" and the zeros in front, then adds up the digits in a type wider than the
 * result, so that the range is checked before narrowing to int.
 */
#include "session/ValorTecleado.h"

#include <algorithm>

namespace {

// Longer than any int once the leading zeros are gone.
constexpr std::size_t kCifrasMaximas = 10;

bool SoloCifras(std::string_view texto) {
    return !texto.empty() &&
           std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<int> EnteroTecleado(std::string_view texto, int minimo, int maximo) {
    if (!texto.empty() && texto.front() == '+') texto.remove_prefix(1);
    if (!SoloCifras(texto)) return std::nullopt;
    // For "000" the search finds nothing and the minimum keeps the last zero, giving 0; "007"
    // loses two characters.
    texto.remove_prefix(std::min(texto.find_first_not_of('0'), texto.size() - 1));
    if (texto.size() > kCifrasMaximas) return std::nullopt;
    long long valor = 0;
    for (char c : texto) valor = valor * 10 + (c - '0');
    if (valor < minimo || valor > maximo) return std::nullopt;
    return static_cast<int>(valor);
}
