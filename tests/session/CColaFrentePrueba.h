#pragma once
// A front end's event queue for tests: tasks posted from any thread wait here
// until the test, acting as the front end's thread, runs them, or never.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>

#include "session/CLlamadasAlFrente.h"

class CColaFrentePrueba {
public:
    CLlamadasAlFrente::Publicador Publicador() {
        return [this](CLlamadasAlFrente::Tarea tarea) { Publicar(std::move(tarea)); };
    }

    void Publicar(CLlamadasAlFrente::Tarea tarea) {
        {
            std::lock_guard bloqueo(mutex_);
            pendientes_.push_back(std::move(tarea));
            ++publicadas_;
        }
        cambio_.notify_all();
    }

    // Blocks until `n` tasks have been posted in all.
    void EsperarPublicadas(std::size_t n) {
        std::unique_lock bloqueo(mutex_);
        cambio_.wait(bloqueo, [&] { return publicadas_ >= n; });
    }

    std::size_t Publicadas() const {
        std::lock_guard bloqueo(mutex_);
        return publicadas_;
    }

    // Runs the pending tasks in posting order, on the calling thread.
    void EjecutarPendientes() {
        std::deque<CLlamadasAlFrente::Tarea> tareas;
        {
            std::lock_guard bloqueo(mutex_);
            tareas.swap(pendientes_);
        }
        for (auto& tarea : tareas) tarea();
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable cambio_;
    std::deque<CLlamadasAlFrente::Tarea> pendientes_;
    std::size_t publicadas_ = 0;
};
