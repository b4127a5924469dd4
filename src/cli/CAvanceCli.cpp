/*
 * Keeps the last status, position and visibility and redraws one stderr line from them at each
 * change. The public methods take mutex_ and then call the drawing helpers, which must not lock it
 * again because it is not recursive. Mensaje clears the line first, so that its text does not run
 * into the bar.
 */
#include "cli/CAvanceCli.h"

#include <fmt/core.h>

#include <cstdio>

namespace {

constexpr int kAnchoBarra = 30;

std::string Barra(int posicion) {
    // Rounds down: 50 gives 15 of 30 marks and 99 gives 29. The position must be within 0 to 100,
    // since neither string length may be negative.
    const int llenas = posicion * kAnchoBarra / 100;
    return std::string(llenas, '#') + std::string(kAnchoBarra - llenas, '.');
}

}  // namespace

void CAvanceCli::Progreso(int posicion, bool visible) {
    std::lock_guard bloqueo(mutex_);
    posicion_ = posicion;
    visible_ = visible;
    DibujarLinea();
}

void CAvanceCli::Estado(const std::string& texto) {
    std::lock_guard bloqueo(mutex_);
    estado_ = texto;
    DibujarLinea();
}

void CAvanceCli::Mensaje(const std::string& texto) {
    std::lock_guard bloqueo(mutex_);
    BorrarLinea();
    std::fprintf(stderr, "%s\n", texto.c_str());
    DibujarLinea();
}

void CAvanceCli::BorrarLinea() {
    if (enTerminal_) std::fputs("\r\x1b[K", stderr);
}

// REQUIRES: mutex_ held.
void CAvanceCli::DibujarLinea() {
    if (!enTerminal_) return;
    BorrarLinea();
    std::string linea = estado_;
    if (visible_)
        linea += fmt::format("{}[{}] {:3}%", linea.empty() ? "" : " ", Barra(posicion_), posicion_);
    std::fputs(linea.c_str(), stderr);
    std::fflush(stderr);
}
