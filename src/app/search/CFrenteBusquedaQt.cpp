#include "app/search/CFrenteBusquedaQt.h"

#include <QDialog>
#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>

#include "app/CFrenteDialogos.h"
#include "app/common/CCursorEspera.h"
#include "app/search/CListaResultados.h"
#include "session/CLlamadasAlFrente.h"
#include "session/CierreBusqueda.h"

namespace {

QString Texto(const std::string& texto) { return QString::fromStdString(texto); }

// The caption keeps its Alt+B after a search, as when the dialog opened.
QString Rotulo(const std::string& texto) {
    return texto == kTextoBuscar ? QString("&Buscar") : Texto(texto);
}

}  // namespace

CFrenteBusquedaQt::CFrenteBusquedaQt(ODatabase& db, const COpciones& opciones,
                                     CFrenteDialogos& frente, const WidgetsBusqueda& widgets,
                                     AccionesBusqueda acciones)
    : frente_(frente),
      widgets_(widgets),
      acciones_(std::move(acciones)),
      llamadas_(NuevasLlamadas()),
      trabajador_(db, opciones, *this) {
    trabajador_.UsarCache(frente.Instantaneas());
}

// A worker past its last check may still be posting: it is joined here even
// when no search counts as running any more.
CFrenteBusquedaQt::~CFrenteBusquedaQt() { CerrarBusqueda(trabajador_, *llamadas_); }

// Queued on the dialog: Qt runs the tasks in the order they were posted, and
// drops those still pending if the dialog goes first.
std::unique_ptr<CLlamadasAlFrente> CFrenteBusquedaQt::NuevasLlamadas() {
    QDialog* dialogo = widgets_.dialogo;
    return std::make_unique<CLlamadasAlFrente>([dialogo](CLlamadasAlFrente::Tarea tarea) {
        QMetaObject::invokeMethod(dialogo, std::move(tarea), Qt::QueuedConnection);
    });
}

void CFrenteBusquedaQt::Cerrar() {
    if (!trabajador_.Ocupado()) return;
    {
        const CCursorEspera espera;
        CerrarBusqueda(trabajador_, *llamadas_);
    }
    // The worker's last posted changes were refused by the close.
    llamadas_ = NuevasLlamadas();
    Reposo();
}

void CFrenteBusquedaQt::Reposo() {
    widgets_.estado->clear();
    widgets_.progreso->setValue(0);
    widgets_.progreso->hide();
    widgets_.boton->setText(Rotulo(kTextoBuscar));
    widgets_.boton->setEnabled(true);
    if (acciones_.habilitarEdicionPuntos) acciones_.habilitarEdicionPuntos(true);
    acciones_.habilitarControles(true);
}

void CFrenteBusquedaQt::CapturarOpciones() { captura_ = acciones_.capturar(); }

void CFrenteBusquedaQt::EstadoBusqueda(const std::string& texto) {
    llamadas_->Enviar([this, texto] { widgets_.estado->setText(Texto(texto)); });
}

void CFrenteBusquedaQt::FijarProgreso(int posicion) {
    progreso_.store(posicion);
    llamadas_->Enviar([this, posicion] { widgets_.progreso->setValue(posicion); });
}

void CFrenteBusquedaQt::MostrarProgreso(bool visible) {
    llamadas_->Enviar([this, visible] { widgets_.progreso->setVisible(visible); });
}

RespuestaMensaje CFrenteBusquedaQt::MostrarMensaje(const Mensaje& mensaje) {
    return llamadas_->Llamar(
        [this, mensaje] { return frente_.MostrarMensaje(widgets_.dialogo, mensaje); },
        RespuestaSinUsuario(mensaje));
}

void CFrenteBusquedaQt::ReiniciarLista() {
    llamadas_->Enviar([this] { widgets_.lista->Reiniciar(); });
}

void CFrenteBusquedaQt::EscribirPuntos(const std::vector<FilaPunto>& filas) {
    if (!acciones_.escribirPuntos) return;
    llamadas_->Enviar([this, filas] { acciones_.escribirPuntos(filas); });
}

// The start of a run locks the dialog's other controls with the button's
// caption, and the end releases them with it.
void CFrenteBusquedaQt::TextoBoton(const std::string& texto) {
    llamadas_->Enviar([this, texto] {
        widgets_.boton->setText(Rotulo(texto));
        acciones_.habilitarControles(texto != kTextoCancelar);
    });
}

void CFrenteBusquedaQt::HabilitarBoton(bool habilitado) {
    llamadas_->Enviar([this, habilitado] { widgets_.boton->setEnabled(habilitado); });
}

void CFrenteBusquedaQt::HabilitarEdicionPuntos(bool habilitados) {
    if (!acciones_.habilitarEdicionPuntos) return;
    llamadas_->Enviar([this, habilitados] { acciones_.habilitarEdicionPuntos(habilitados); });
}

void CFrenteBusquedaQt::MostrarResultados(const std::vector<FilaResultado>& filas) {
    llamadas_->Enviar([this, filas] { widgets_.lista->Mostrar(filas); });
}

void CFrenteBusquedaQt::SeleccionarPrimerResultado() {
    llamadas_->Enviar([this] { widgets_.lista->SeleccionarPrimera(); });
}
