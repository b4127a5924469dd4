/*
 * Checks a typed value's form before converting it, so that std::stol gets one to nine digits,
 * which fit a long.
 */
#include "search/ValorCelda.h"

#include <algorithm>

namespace {

// True for an empty text as well, which is why the caller tests for that first.
bool SoloDigitos(const std::string& texto) {
    return std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool ValorCeldaValido(const std::string& texto, int minimo, int maximo) {
    if (texto.empty() || !SoloDigitos(texto)) return false;
    if (texto.size() > 1 && texto.front() == '0') return false;
    // Longer than any bound we use: rejecting it here avoids overflow below.
    if (texto.size() > 9) return false;
    const long valor = std::stol(texto);
    return valor >= minimo && valor <= maximo;
}

bool SignoValido(const std::string& texto) { return !texto.empty(); }

int CodigoSigno(const std::string& texto) { return texto == "+" ? 0 : 1; }
