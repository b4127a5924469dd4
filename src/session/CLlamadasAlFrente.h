#pragma once
// Calls from a worker thread that the front end answers on its own thread,
// with a close that never waits for them.
//
// A dialog answers the worker's questions (a message box, the point grid) on
// its GUI thread, so the worker posts the question there and blocks until the
// answer comes back. If the GUI thread is at that moment closing the dialog
// and joining the worker, neither would ever move on: Cerrar breaks the wait
// by answering every pending call with its fallback value, and later calls
// get theirs at once, so the worker runs to its end and can be joined.
//
// Usage in a front end (a Qt one posts with QMetaObject::invokeMethod(this,
// tarea, Qt::QueuedConnection)):
//   CLlamadasAlFrente llamadas_{[this](auto tarea) { Publicar(std::move(tarea)); }};
//   RespuestaMensaje MostrarMensaje(const Mensaje& m) override {
//       return llamadas_.Llamar([this, m] { return MostrarCaja(m); }, RespuestaSinUsuario(m));
//   }
//   and on close: CerrarBusqueda(trabajador_, llamadas_).
//
// Thread: the front end's thread is the one that constructed the object
// unless another is named. Llamar and Enviar may be called from any thread;
// Cerrar from the front end's thread (from another it is still safe, but an
// answer already running there is not interrupted).

#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

class CLlamadasAlFrente {
public:
    using Tarea = std::function<void()>;
    // Hands a task to the front end's thread, which runs it later, tasks in
    // the order they were handed over. It must not run the task itself: the
    // caller may hold the front end's thread waiting.
    using Publicador = std::function<void(Tarea)>;

    explicit CLlamadasAlFrente(Publicador publicar,
                               std::thread::id hiloFrente = std::this_thread::get_id());
    // Closes. REQUIRES: no thread is inside Llamar or Enviar any more (join
    // the worker first, as CerrarBusqueda does).
    ~CLlamadasAlFrente();
    CLlamadasAlFrente(const CLlamadasAlFrente&) = delete;
    CLlamadasAlFrente& operator=(const CLlamadasAlFrente&) = delete;

    // Runs `responder` on the front end's thread and returns its answer,
    // blocking the caller until then. Returns `siCerrado` instead as soon as
    // the object is closed, without posting anything when it already was. On
    // the front end's own thread `responder` runs at once: a round trip to
    // itself would never end.
    template <typename F, typename T>
    T Llamar(F responder, T siCerrado);

    // Runs `tarea` on the front end's thread without waiting for it (at once
    // when called there). Dropped once the object is closed.
    void Enviar(Tarea tarea);

    // Answers every pending call with its fallback and makes every later call
    // return its fallback at once. Tasks already posted do nothing when they
    // run. Harmless when repeated.
    void Cerrar();
    bool Cerrado() const;

private:
    struct Estado;

    bool EnHiloFrente() const { return std::this_thread::get_id() == hiloFrente_; }
    // Posts `tarea` and waits until it has run (true) or the object is
    // closed (false).
    bool EjecutarEnFrente(Tarea tarea);

    std::shared_ptr<Estado> estado_;  // shared with the posted tasks, which may outlive us
    Publicador publicar_;
    const std::thread::id hiloFrente_;
};

template <typename F, typename T>
T CLlamadasAlFrente::Llamar(F responder, T siCerrado) {
    if (Cerrado()) return siCerrado;
    if (EnHiloFrente()) return responder();
    // Shared because a task that runs after a close still writes its answer.
    auto respuesta = std::make_shared<std::optional<T>>();
    const bool respondida = EjecutarEnFrente(
        [respuesta, responder = std::move(responder)]() mutable { *respuesta = responder(); });
    return respondida ? std::move(**respuesta) : siCerrado;
}
