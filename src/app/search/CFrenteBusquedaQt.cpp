/*
 * Runs one search at a time on a worker thread and keeps the dialog's widgets in step with it. A
 * button click either starts a run, with options captured from the controls, or cancels the
 * current one. The worker's progress and outcome come back as tasks queued on the dialog's thread,
 * so widgets are touched only there. Terminar handles the outcome and Reposo returns the widgets
 * to idle. Cerrar instead waits for the worker, and its new run number makes tasks still in the
 * queue do nothing.
 */
#include "app/search/CFrenteBusquedaQt.h"

#include <QDialog>
#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>

#include "app/CFrenteDialogos.h"
#include "app/common/CCursorEspera.h"
#include "app/search/CListaResultados.h"

CFrenteBusquedaQt::CFrenteBusquedaQt(ODatabase& db, const COpciones& ajustes,
                                     CFrenteDialogos& frente, const WidgetsBusqueda& widgets,
                                     AccionesBusqueda acciones)
    : ajustes_(ajustes),
      frente_(frente),
      widgets_(widgets),
      acciones_(std::move(acciones)),
      hilo_(db) {}

// Stops and joins the worker but, unlike Cerrar, touches no widget.
CFrenteBusquedaQt::~CFrenteBusquedaQt() {
    hilo_.Cancelar();
    hilo_.Esperar();
}

void CFrenteBusquedaQt::PulsarBoton() {
    if (Ocupado())
        Cancelar();
    else
        Iniciar();
}

void CFrenteBusquedaQt::Cancelar() {
    if (!enMarcha_) return;
    cancelada_ = true;
    // The button stays disabled until Reposo. The run still counts as busy, because enMarcha_ is
    // cleared only once the outcome has been handled.
    widgets_.boton->setEnabled(false);
    hilo_.Cancelar();
}

void CFrenteBusquedaQt::Cerrar() {
    if (!Ocupado()) return;
    {
        const CCursorEspera espera;
        hilo_.Cancelar();
        hilo_.Esperar();
    }
    // Must follow Esperar: the worker reads ejecucion_ in Publicar, so it has to be finished
    // first. Tasks queued by run 0 carry a 0 and are skipped once this makes it 1.
    ++ejecucion_;
    enMarcha_ = false;
    Reposo();
}

// Qt runs the posted tasks in order, and drops those still pending if the
// dialog goes first.
void CFrenteBusquedaQt::Publicar(std::function<void()> tarea) {
    QMetaObject::invokeMethod(
        widgets_.dialogo,
        [this, ejecucion = ejecucion_, tarea = std::move(tarea)] {
            if (ejecucion == ejecucion_) tarea();
        },
        Qt::QueuedConnection);
}

void CFrenteBusquedaQt::Iniciar() {
    const CapturaBusqueda captura = acciones_.capturar();
    const OpcionesBusqueda& o = captura.opciones;
    // Returns before any state or widget has changed, so the dialog stays idle.
    if (o.fuente == FuenteModelo::Imagen && o.fichero.empty()) return;
    PeticionBusqueda peticion = PeticionDeOpciones(o, ajustes_);
    if (o.fuente == FuenteModelo::Datos) peticion.modelo = ConsultaDeFilas(captura.puntos);
    peticion.instantaneas = frente_.Instantaneas();

    enMarcha_ = true;
    cancelada_ = false;
    widgets_.boton->setText("Cancelar");
    acciones_.habilitarControles(false);
    widgets_.lista->Vaciar();
    hilo_.Iniciar(
        std::move(peticion),
        {[this](int posicion, bool visible) {
             Publicar([this, posicion, visible] {
                 widgets_.progreso->setValue(posicion);
                 widgets_.progreso->setVisible(visible);
             });
         },
         [this](const std::string& texto) {
             Publicar([this, texto] { widgets_.estado->setText(QString::fromStdString(texto)); });
         },
         [this](CBusquedaEnHilo::Desenlace desenlace) {
             Publicar([this, desenlace = std::move(desenlace)] { Terminar(desenlace); });
         }});
}

// The message comes first, over the dialog as the search left it; then the
// list and the idle widgets.
void CFrenteBusquedaQt::Terminar(const CBusquedaEnHilo::Desenlace& desenlace) {
    enMarcha_ = false;
    // A cancelled search ends silently, but a failure with another cause is shown even if the user
    // had pressed cancel.
    if (const auto* fallo = std::get_if<FalloBusqueda>(&desenlace)) {
        if (fallo->causa != CausaFallo::Cancelada)
            frente_.MostrarMensaje(widgets_.dialogo, fallo->mensaje);
    } else if (!cancelada_) {
        // One that completed before the cancel reached it shows nothing
        // either: the user asked for no list.
        widgets_.lista->MostrarSlots(std::get<ResultadoBusqueda>(desenlace).candidatos);
    }
    Reposo();
}

void CFrenteBusquedaQt::Reposo() {
    widgets_.estado->clear();
    widgets_.progreso->setValue(0);
    widgets_.progreso->hide();
    widgets_.boton->setText("&Buscar");
    widgets_.boton->setEnabled(true);
    acciones_.habilitarControles(true);
}
