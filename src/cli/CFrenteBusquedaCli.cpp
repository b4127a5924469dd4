/*
 * Lets a search run without a window: what a dialog would show is drawn on one stderr line or
 * stored for the caller. The status and progress methods change the drawn state and redraw it
 * under mutex_, while messages are printed above that line. The result rows and candidate slots
 * are kept without the lock, so they are to be read once the search has ended.
 */
#include "cli/CFrenteBusquedaCli.h"

#include <fmt/core.h>

#include <cstdio>
#include <utility>

#include "search/CTablaCandidatos.h"

namespace {

constexpr int kAnchoBarra = 30;

std::string Barra(int posicion) {
    // Rounds down, so 3 still shows no mark and 7 shows 2 of 30. The position must be within 0 to
    // 100.
    const int llenas = posicion * kAnchoBarra / 100;
    return std::string(llenas, '#') + std::string(kAnchoBarra - llenas, '.');
}

}  // namespace

CFrenteBusquedaCli::CFrenteBusquedaCli(OpcionesBusqueda opciones, std::vector<FilaPunto> puntos,
                                       std::shared_ptr<const CAnalisis> ejemplo, bool enTerminal)
    : opciones_(std::move(opciones)), puntos_(std::move(puntos)), enTerminal_(enTerminal) {
    // The example goes into the member, because the parameter has already been moved from.
    opciones_.ejemplo = std::move(ejemplo);
}

void CFrenteBusquedaCli::EstadoBusqueda(const std::string& texto) {
    std::lock_guard bloqueo(mutex_);
    estado_ = texto;
    DibujarLinea();
}

void CFrenteBusquedaCli::FijarProgreso(int posicion) {
    std::lock_guard bloqueo(mutex_);
    posicion_.store(posicion);
    DibujarLinea();
}

void CFrenteBusquedaCli::MostrarProgreso(bool visible) {
    std::lock_guard bloqueo(mutex_);
    visible_ = visible;
    DibujarLinea();
}

// Without a user to answer, a question is answered No; a stop or warning
// message is a failure of the search and decides the exit status.
RespuestaMensaje CFrenteBusquedaCli::MostrarMensaje(const Mensaje& mensaje) {
    std::lock_guard bloqueo(mutex_);
    BorrarLinea();
    std::fprintf(stderr, "%s\n", mensaje.texto.c_str());
    DibujarLinea();
    if (mensaje.icono == IconoMensaje::Stop || mensaje.icono == IconoMensaje::Advertencia) {
        huboError_.store(true);
        // The newline goes only between texts, so a single message is returned unchanged.
        mensajes_ += (mensajes_.empty() ? "" : "\n") + mensaje.texto;
    }
    return RespuestaSinUsuario(mensaje);
}

std::string CFrenteBusquedaCli::Mensajes() const {
    std::lock_guard bloqueo(mutex_);
    return mensajes_;
}

void CFrenteBusquedaCli::CandidatosAntesDeLiberar(const CTablaCandidatos* candidatos) {
    // Cleared first, so that a null table leaves no slots of an earlier search. The slots are
    // stored in a vector of this object and no pointer to the table is kept.
    candidatos_.clear();
    if (candidatos) candidatos_ = candidatos->Slots();
}

void CFrenteBusquedaCli::BorrarLinea() {
    if (enTerminal_) std::fputs("\r\x1b[K", stderr);
}

// REQUIRES: mutex_ held.
void CFrenteBusquedaCli::DibujarLinea() {
    if (!enTerminal_) return;
    BorrarLinea();
    std::string linea = estado_;
    if (visible_) {
        const int posicion = posicion_.load();
        linea += fmt::format("{}[{}] {:3}%", linea.empty() ? "" : " ", Barra(posicion), posicion);
    }
    std::fputs(linea.c_str(), stderr);
    std::fflush(stderr);
}

void CFrenteBusquedaCli::Progreso(int posicion, bool visible) {
    // Each call locks and redraws by itself, so the line is drawn twice, the first time with the
    // old visibility. Holding mutex_ around both would deadlock.
    FijarProgreso(posicion);
    MostrarProgreso(visible);
}
