#include "session/ValorCelda.h"

#include <algorithm>

namespace {

bool SoloDigitos(const std::string& texto) {
    return std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

int ValorCelda(const std::string& texto) {
    if (texto.empty() || !SoloDigitos(texto)) return -1;
    if (texto.size() > 1 && texto.front() == '0') return -1;
    // Longer than any bound we use: refusing it here avoids overflow below.
    if (texto.size() > 9) return -1;
    return std::stoi(texto);
}

int CodigoSigno(const std::string& texto) {
    if (texto.empty()) return -1;
    return texto == "+" ? 0 : 1;
}
