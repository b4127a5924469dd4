/*
 * Keeps three status bar labels in step with the lock keys. The constructor creates them, installs
 * this object as an event filter on the whole application and takes the first reading; from then
 * on key releases and application state changes trigger a new one. Each label stores its full text
 * in a dynamic property, because its visible text is blank while the key is off.
 */
#include "app/CIndicadoresTeclado.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QStatusBar>

#include "app/EstadoBloqueos.h"

namespace {

QLabel* Indicador(QStatusBar* barra, const QString& texto, const char* nombre) {
    auto* etiqueta = new QLabel(barra);
    etiqueta->setObjectName(nombre);
    etiqueta->setAlignment(Qt::AlignCenter);
    etiqueta->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // As wide as its text even while blank, so the bar does not jump.
    etiqueta->setMinimumWidth(etiqueta->fontMetrics().horizontalAdvance(texto) + 14);
    etiqueta->setProperty("texto", texto);
    barra->addPermanentWidget(etiqueta);
    return etiqueta;
}

void Mostrar(QLabel* etiqueta, bool encendido) {
    etiqueta->setText(encendido ? etiqueta->property("texto").toString() : QString());
}

}  // namespace

CIndicadoresTeclado::CIndicadoresTeclado(QStatusBar* barra) : QObject(barra) {
    mayusculas_ = Indicador(barra, "MAY", "indicadorMayusculas");
    numerico_ = Indicador(barra, "NUM", "indicadorNumerico");
    desplazamiento_ = Indicador(barra, "DESP", "indicadorDesplazamiento");
    // Installed on the application, not the bar, to see key releases sent to any of its windows.
    qApp->installEventFilter(this);
    Actualizar();
}

bool CIndicadoresTeclado::eventFilter(QObject* objeto, QEvent* evento) {
    const auto tipo = evento->type();
    if (tipo == QEvent::KeyRelease || tipo == QEvent::ApplicationStateChange) Actualizar();
    // The base class returns false, so the event still reaches its target; this filter only
    // observes.
    return QObject::eventFilter(objeto, evento);
}

void CIndicadoresTeclado::Actualizar() {
    const auto estado = LeerBloqueos();
    for (auto* etiqueta : {mayusculas_, numerico_, desplazamiento_}) {
        etiqueta->setEnabled(estado.has_value());
        if (!estado) {
            etiqueta->setText(etiqueta->property("texto").toString());
            etiqueta->setToolTip("Esta plataforma no informa del estado de las teclas de bloqueo");
        }
    }
    // The reads below need a value in the optional.
    if (!estado) return;
    Mostrar(mayusculas_, estado->mayusculas);
    Mostrar(numerico_, estado->numerico);
    Mostrar(desplazamiento_, estado->desplazamiento);
}
