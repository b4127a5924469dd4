#pragma once
// How long a SQLite connection waits for a lock another connection holds.
// Each wait lasts up to the limit. Once one has run out, the connection does
// not wait again until it next commits: the command it serves has waited its
// bounded time, and its remaining statements (clean-up included) fail at
// once as busy instead of each waiting anew.
// Thread: used by the thread that runs the connection's statement.

#include <chrono>

class CEsperaOcupada {
public:
    explicit CEsperaOcupada(std::chrono::milliseconds limite) : limite_(limite) {}

    // SQLite's busy handler for the intento-th retry (from 0) of one lock:
    // sleeps a little and returns true to retry, or false to fail as busy.
    bool Esperar(int intento);
    // A commit went through: the next lock may be waited for again.
    void Reanudar() { agotada_ = false; }

private:
    std::chrono::milliseconds limite_;
    std::chrono::steady_clock::time_point inicio_;
    bool agotada_ = false;
};
