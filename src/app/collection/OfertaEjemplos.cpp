/*
 * Chains the database check, the question, the load and the closing message, where a failed check
 * or any answer but Si ends the chain before anything is loaded.
 */
#include "app/collection/OfertaEjemplos.h"

#include <QTimer>
#include <QWidget>

#include "app/CFrenteDialogos.h"
#include "app/common/CCursorEspera.h"
#include "session/PrimerArranque.h"

void OfrecerColeccionEjemplos(ODatabase& db, const COpciones& opciones, CFrenteDialogos& frente,
                              QWidget* padre) {
    if (!OfrecerEjemplos(db)) return;
    if (frente.MostrarMensaje(padre, PreguntaEjemplos()) != RespuestaMensaje::Si) return;
    CargaEjemplos carga;
    {
        // The inner block restores the normal cursor before the summary opens and waits for the
        // user.
        const CCursorEspera espera;
        carga = CargarEjemplosIniciales(db, opciones);
    }
    frente.MostrarMensaje(padre, ResumenEjemplos(db, carga));
}

void OfrecerEjemplosAlEmpezar(ODatabase& db, const COpciones& opciones, CFrenteDialogos& frente,
                              QWidget& ventana) {
    // The lambda is dropped if ventana is destroyed first, but db, opciones and frente are held by
    // reference and must still exist when it runs.
    QTimer::singleShot(0, &ventana, [&db, &opciones, &frente, &ventana] {
        OfrecerColeccionEjemplos(db, opciones, frente, &ventana);
    });
}
