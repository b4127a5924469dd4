/*
 * Asks the X server for the three lock indicators by name. Without X11 in the build or at run time
 * there is no value, which differs from all locks being off.
 */
#include "app/EstadoBloqueos.h"

#include <QGuiApplication>

#ifdef TRAZALIA_CON_X11
// After Qt's headers: Xlib defines macros (None, Bool, Status) that clash with them.
#include <X11/XKBlib.h>
#endif

namespace {

#ifdef TRAZALIA_CON_X11
bool Indicador(Display* pantalla, const char* nombre) {
    Bool encendido = False;
    // True looks up existing atoms only; a name unknown to the server gives 0, reported as off.
    const Atom atomo = XInternAtom(pantalla, nombre, True);
    if (atomo == 0) return false;
    XkbGetNamedIndicator(pantalla, atomo, nullptr, &encendido, nullptr, nullptr);
    return encendido == True;
}
#endif

}  // namespace

std::optional<EstadoBloqueos> LeerBloqueos() {
#ifdef TRAZALIA_CON_X11
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 && x11->display())
        return EstadoBloqueos{Indicador(x11->display(), "Caps Lock"),
                              Indicador(x11->display(), "Num Lock"),
                              Indicador(x11->display(), "Scroll Lock")};
#endif
    return std::nullopt;
}
