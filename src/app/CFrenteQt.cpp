/*
 * Carries out the dialogs' requests with Qt's own windows. A message's icon and buttons are mapped
 * to QMessageBox values, and the button pressed is mapped back to a RespuestaMensaje. The pickers
 * pass straight to QFileDialog, whose static calls return an empty string on cancel. The first
 * help request creates the help window and later ones reuse it.
 */
#include "app/CFrenteQt.h"

#include <QFileDialog>
#include <QMessageBox>

#include "app/MensajeConexion.h"
#include "app/help/CVentanaAyuda.h"

namespace {

QMessageBox::Icon IconoQt(IconoMensaje icono) {
    switch (icono) {
        case IconoMensaje::Stop:
            return QMessageBox::Critical;
        case IconoMensaje::Advertencia:
            return QMessageBox::Warning;
        case IconoMensaje::Informacion:
            return QMessageBox::Information;
        case IconoMensaje::Pregunta:
            return QMessageBox::Question;
        case IconoMensaje::Ninguno:
            break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons BotonesQt(BotonesMensaje botones) {
    return botones == BotonesMensaje::SiNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok;
}

RespuestaMensaje Respuesta(int boton) {
    switch (boton) {
        case QMessageBox::Yes:
            return RespuestaMensaje::Si;
        case QMessageBox::No:
            return RespuestaMensaje::No;
        // Ok lands here. Escape on a Yes/No box does not: QMessageBox treats its single No button
        // as the escape button and returns No.
        default:
            return RespuestaMensaje::Aceptar;
    }
}

}  // namespace

// Both are defined here because unique_ptr needs the complete CVentanaAyuda to delete it, and the
// header only declares that class.
CFrenteQt::CFrenteQt() = default;
CFrenteQt::~CFrenteQt() = default;

RespuestaMensaje CFrenteQt::MostrarMensaje(QWidget* padre, const Mensaje& m) {
    QMessageBox caja(IconoQt(m.icono), QString::fromStdString(m.titulo),
                     QString::fromStdString(ConPasoApp(m.texto)), BotonesQt(m.botones), padre);
    // Makes Enter answer No. QMessageBox ignores the call when the box has no such button.
    if (m.noPorDefecto) caja.setDefaultButton(QMessageBox::No);
    return Respuesta(caja.exec());
}

void CFrenteQt::MostrarAyuda(const QString& tema) {
    if (!ayuda_) ayuda_ = std::make_unique<CVentanaAyuda>();
    ayuda_->MostrarTema(tema);
}

QString CFrenteQt::ElegirFichero(QWidget* padre, const QString& titulo, const QString& inicial,
                                 const QString& filtro) {
    return QFileDialog::getOpenFileName(padre, titulo, inicial, filtro);
}

QString CFrenteQt::ElegirFicheroNuevo(QWidget* padre, const QString& titulo, const QString& inicial,
                                      const QString& filtro) {
    return QFileDialog::getSaveFileName(padre, titulo, inicial, filtro);
}

QString CFrenteQt::ElegirCarpeta(QWidget* padre, const QString& titulo, const QString& inicial) {
    return QFileDialog::getExistingDirectory(padre, titulo, inicial);
}
