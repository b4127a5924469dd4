#pragma once
// The signals that stop a command cleanly: Ctrl-C (SIGINT), SIGTERM, a closed
// terminal (SIGHUP) and Ctrl-\ (SIGQUIT). Each of them cancels the work in
// hand, and what was done stays done; none leaves a core dump or debris.

#include <csignal>

inline constexpr int kSenalesParada[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The same set for sigprocmask and sigtimedwait.
inline sigset_t ConjuntoSenalesParada() {
    sigset_t senales;
    sigemptyset(&senales);
    for (int senal : kSenalesParada) sigaddset(&senales, senal);
    return senales;
}
