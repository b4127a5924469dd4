/*
 * Builds a fixed-size box in its constructor: the application icon beside a rich-text label, and
 * below them one button that closes the dialog.
 */
#include "app/CAcercaDe.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/IconoAplicacion.h"

CAcercaDe::CAcercaDe(QWidget* padre) : QDialog(padre) {
    setObjectName("acercaDe");
    setWindowTitle("Acerca de Trazalia");
    auto* icono = new QLabel;
    const qreal escala = devicePixelRatioF();
    // Asked for in device pixels and then tagged with the ratio, so that it takes up 64 logical
    // pixels and stays sharp: at a ratio of 1.5 the size requested is 96.
    QPixmap imagen = QPixmap::fromImage(ImagenIconoAplicacion(qRound(64 * escala)));
    imagen.setDevicePixelRatio(escala);
    icono->setPixmap(imagen);
    icono->setAlignment(Qt::AlignTop);
    auto* texto = new QLabel(
        "<p><b style='font-size:large'>Trazalia V 1.0</b></p>"
        "<p>Búsqueda de formas bidimensionales por su contorno,<br>"
        "con consultas difusas sobre una base de datos.</p>"
        "<p>Hecho con Qt, SOCI, SQLite y PostgreSQL.</p>");
    texto->setObjectName("textoAcercaDe");
    auto* fila = new QHBoxLayout;
    fila->addWidget(icono);
    fila->addSpacing(12);
    fila->addWidget(texto, 1);
    auto* botones = new QDialogButtonBox;
    auto* aceptar = botones->addButton("Aceptar", QDialogButtonBox::AcceptRole);
    aceptar->setObjectName("aceptar");
    aceptar->setDefault(true);
    // The button box only emits accepted; this connection is what closes the dialog.
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* capas = new QVBoxLayout(this);
    capas->addLayout(fila);
    capas->addWidget(botones);
    capas->setSizeConstraint(QLayout::SetFixedSize);
}
