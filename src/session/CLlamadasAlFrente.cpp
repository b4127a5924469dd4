#include "session/CLlamadasAlFrente.h"

#include <condition_variable>
#include <mutex>

struct CLlamadasAlFrente::Estado {
    std::mutex mutex;
    std::condition_variable cambio;  // a call answered, or the object closed
    bool cerrado = false;

    bool Cerrado() {
        std::lock_guard bloqueo(mutex);
        return cerrado;
    }
};

CLlamadasAlFrente::CLlamadasAlFrente(Publicador publicar, std::thread::id hiloFrente)
    : estado_(std::make_shared<Estado>()),
      publicar_(std::move(publicar)),
      hiloFrente_(hiloFrente) {}

CLlamadasAlFrente::~CLlamadasAlFrente() { Cerrar(); }

void CLlamadasAlFrente::Cerrar() {
    {
        std::lock_guard bloqueo(estado_->mutex);
        estado_->cerrado = true;
    }
    estado_->cambio.notify_all();
}

bool CLlamadasAlFrente::Cerrado() const { return estado_->Cerrado(); }

void CLlamadasAlFrente::Enviar(Tarea tarea) {
    if (Cerrado()) return;
    if (EnHiloFrente()) {
        tarea();
        return;
    }
    // A dialog closed meanwhile must not be touched by a late task.
    publicar_([estado = estado_, tarea = std::move(tarea)] {
        if (!estado->Cerrado()) tarea();
    });
}

bool CLlamadasAlFrente::EjecutarEnFrente(Tarea tarea) {
    auto respondida = std::make_shared<bool>(false);  // guarded by estado_->mutex
    publicar_([estado = estado_, respondida, tarea = std::move(tarea)] {
        // Checked and run on the front end's thread, where Cerrar runs too: a
        // close cannot slip in between.
        if (estado->Cerrado()) return;
        tarea();
        {
            std::lock_guard bloqueo(estado->mutex);
            *respondida = true;
        }
        estado->cambio.notify_all();
    });
    std::unique_lock bloqueo(estado_->mutex);
    estado_->cambio.wait(bloqueo, [&] { return *respondida || estado_->cerrado; });
    return *respondida;
}
