#pragma once
// The stop signals (cli/SenalesParada.h) taken synchronously while a command waits for work that
// runs on another thread: the signals are blocked before the work starts, so
// its threads inherit the mask, and this thread takes them with sigtimedwait.
// No handler runs; the cancel goes through the work's own stop.

#include <functional>

// Blocks the signals, runs `iniciar` (which starts the work), then waits
// until `terminado()` is true. Once a signal has come, `cancelar` runs on
// every pass until then (a signal may come before there is anything to
// cancel). The previous mask comes back at the end. Returns true when a
// signal came.
bool EsperarConSenales(const std::function<void()>& iniciar, const std::function<bool()>& terminado,
                       const std::function<void()>& cancelar);
