#pragma once
// The search of a search dialog: the start/cancel button, the status line,
// the progress bar and the results list, around one search at a time on a
// worker thread (CBusquedaEnHilo). The worker never waits for the dialog: its
// progress and its outcome are posted to the dialog's thread, where a failure
// is shown in a message box and the list filled from the returned slots.
//
// Closing the dialog during a search: Cerrar cancels it, waits for its end,
// drops whatever it posted and puts the widgets back to idle. The dialog
// calls it when it closes; the destructor does too.
//
// Thread: the dialog's thread only.

#include <functional>
#include <vector>

#include "search/CBusquedaEnHilo.h"
#include "search/OpcionesBusqueda.h"
#include "session/PuntosBusqueda.h"

class CFrenteDialogos;
class CListaResultados;
class COpciones;
class ODatabase;
class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;

// The widgets a search changes; they belong to `dialogo`.
struct WidgetsBusqueda {
    QDialog* dialogo = nullptr;
    QPushButton* boton = nullptr;  // "&Buscar" / "Cancelar"
    QLabel* estado = nullptr;
    QProgressBar* progreso = nullptr;
    CListaResultados* lista = nullptr;
};

// What the dialog transfers from its controls at the click.
struct CapturaBusqueda {
    OpcionesBusqueda opciones;
    std::vector<FilaPunto> puntos;  // search by data only
};

// What differs between the two dialogs; each runs on the dialog's thread.
struct AccionesBusqueda {
    // Transfers the controls at the "Buscar" click.
    std::function<CapturaBusqueda()> capturar;
    // Disables (false) or enables again, for the whole run, the controls
    // whose handlers would use the connection, the grids or the example
    // while the worker does.
    std::function<void(bool)> habilitarControles;
};

class CFrenteBusquedaQt {
public:
    // The settings record is read when a search starts, so an options dialog
    // may change it meanwhile: the change applies from the next search on.
    CFrenteBusquedaQt(ODatabase& db, const COpciones& ajustes, CFrenteDialogos& frente,
                      const WidgetsBusqueda& widgets, AccionesBusqueda acciones);
    ~CFrenteBusquedaQt();
    CFrenteBusquedaQt(const CFrenteBusquedaQt&) = delete;
    CFrenteBusquedaQt& operator=(const CFrenteBusquedaQt&) = delete;

    // The start/cancel button's click: cancels a running search, else starts
    // one (a search by image without an example does nothing).
    void PulsarBoton();
    // The cancel alone: does nothing unless a search runs. A search that
    // ends after it counts as cancelled, even if it completed meanwhile: its
    // list is not shown.
    void Cancelar();
    // From the start of a search until the dialog has taken its outcome.
    bool Ocupado() const { return enMarcha_; }
    void Cerrar();

private:
    void Iniciar();
    void Terminar(const CBusquedaEnHilo::Desenlace& desenlace);
    void Reposo();
    // Runs `tarea` on the dialog's thread unless the run that posted it has
    // been closed meanwhile.
    void Publicar(std::function<void()> tarea);

    const COpciones& ajustes_;
    CFrenteDialogos& frente_;
    WidgetsBusqueda widgets_;
    AccionesBusqueda acciones_;
    int ejecucion_ = 0;  // bumped by Cerrar: what older runs posted is dropped
    bool enMarcha_ = false;
    bool cancelada_ = false;
    CBusquedaEnHilo hilo_;  // last: it is joined before the rest goes
};
