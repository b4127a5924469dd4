/*
 * Holds what the search dialogs share: the results list beside the compared picture, the running
 * search, and the Resultado table, emptied at the start and at the end. A derived constructor must
 * call PrepararBusqueda once its buttons exist, because done() uses the busqueda_ created there.
 */
#include "app/search/CDialogoBusqueda.h"

#include <QGroupBox>
#include <QSplitter>

#include "app/search/AbrirEnNavegador.h"
#include "app/search/CListaResultados.h"
#include "db/ODatabase.h"

CDialogoBusqueda::CDialogoBusqueda(ODatabase& db, const COpciones& ajustes, CFrenteDialogos& frente,
                                   QWidget* padre)
    : QDialog(padre), db_(db), ajustes_(ajustes), frente_(frente) {
    // Created before the list, which takes a reference to its picture box.
    comparada_ = CrearCuadro("Imagen comparada ", "cuadroComparada");
    lista_ = new CListaResultados(*comparada_.cuadro, this);
    lista_->setObjectName("resultados");
    divisorResultados_ = new QSplitter(Qt::Horizontal);
    divisorResultados_->setObjectName("divisorResultados");
    divisorResultados_->setChildrenCollapsible(false);
    divisorResultados_->addWidget(lista_);
    divisorResultados_->addWidget(comparada_.caja);
    divisorResultados_->setStretchFactor(0, 2);
    divisorResultados_->setStretchFactor(1, 1);
}

// The search stops before Resultado is emptied: it may still be writing it.
CDialogoBusqueda::~CDialogoBusqueda() {
    busqueda_.reset();
    db_.ExecuteSQL("DELETE FROM Resultado");
}

void CDialogoBusqueda::done(int resultado) {
    // QDialog's accept and reject both end here, so each closes the search first.
    busqueda_->Cerrar();
    QDialog::done(resultado);
}

void CDialogoBusqueda::PrepararBusqueda(const MarchaDialogo& marcha, AccionesBusqueda acciones) {
    busqueda_ = std::make_unique<CFrenteBusquedaQt>(
        db_, ajustes_, frente_,
        WidgetsBusqueda{this, marcha.boton, marcha.estado, marcha.progreso, lista_},
        std::move(acciones));
    AbrirResultadosEnNavegador(
        *lista_, db_, ajustes_, frente_, [this] { return busqueda_->Ocupado(); }, this);
    db_.ExecuteSQL("DELETE FROM Resultado");
}
