/*
 * Ties the result list's signal to a modal CModificar, created anew for each chosen image.
 */
#include "app/search/AbrirEnNavegador.h"

#include "app/collection/CModificar.h"
#include "app/search/CListaResultados.h"

void AbrirResultadosEnNavegador(CListaResultados& lista, ODatabase& db, const COpciones& opciones,
                                CFrenteDialogos& frente, std::function<bool()> ocupado,
                                QWidget* padre) {
    // The connection ends with `padre`, its context; `db`, `opciones` and `frente` are captured by
    // reference and must outlive it.
    QObject::connect(
        &lista, &CListaResultados::ResultadoElegido, padre,
        [&db, &opciones, &frente, ocupado = std::move(ocupado), padre](const QString& ruta) {
            if (ocupado()) return;
            CModificar navegador(db, opciones, frente, padre);
            navegador.Seleccionar(ruta.toStdString());
            navegador.exec();
        });
}
