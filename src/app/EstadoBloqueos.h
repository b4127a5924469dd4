#pragma once
// The state of the lock keys, for the status bar's MAY, NUM and DESP.
// Qt has no portable way to ask for it: on X11 the keyboard extension
// (XKB) tells it; under Wayland or the offscreen platform it is unknown.

#include <optional>

struct EstadoBloqueos {
    bool mayusculas = false;      // Caps Lock
    bool numerico = false;        // Num Lock
    bool desplazamiento = false;  // Scroll Lock
};

// nullopt when the platform cannot tell.
std::optional<EstadoBloqueos> LeerBloqueos();
