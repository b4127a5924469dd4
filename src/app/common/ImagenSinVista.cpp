/*
 * Paints the placeholder from scratch: a grey background, the symbol centred in the upper part and
 * the caption below it. The symbol has a fixed frame of 60 by 44 pixels, and DibujarSimbolo places
 * its strokes relative to that frame, so it does not scale with the pane.
 */
#include "app/common/ImagenSinVista.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kFondo(0xee, 0xee, 0xee);
const QColor kTrazo(0xa8, 0xa8, 0xa8);

// A small framed landscape, crossed out: "no picture".
void DibujarSimbolo(QPainter& p, const QRectF& marco) {
    p.setPen(QPen(kTrazo, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(marco, 4, 4);
    QPainterPath montes;
    montes.moveTo(marco.left() + 4, marco.bottom() - 4);
    montes.lineTo(marco.left() + marco.width() * 0.38, marco.top() + marco.height() * 0.45);
    montes.lineTo(marco.left() + marco.width() * 0.58, marco.top() + marco.height() * 0.68);
    montes.lineTo(marco.left() + marco.width() * 0.74, marco.top() + marco.height() * 0.52);
    montes.lineTo(marco.right() - 4, marco.bottom() - 4);
    p.drawPath(montes);
    const double radio = marco.height() * 0.11;
    p.drawEllipse(
        QPointF(marco.right() - marco.width() * 0.24, marco.top() + marco.height() * 0.27), radio,
        radio);
    // The stroke runs 6 pixels past both corners, so it reads as crossing out the picture.
    p.drawLine(marco.bottomLeft() + QPointF(-6, 6), marco.topRight() + QPointF(6, -6));
}

}  // namespace

QImage ImagenSinVista(QSize tamano) {
    QImage imagen(tamano, QImage::Format_RGB32);
    imagen.fill(kFondo);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    // A pane of 200 by 150 puts the frame at (70, 33) and the top of the caption at 87.
    const QRectF marco(tamano.width() / 2.0 - 30, tamano.height() * 0.22, 60, 44);
    DibujarSimbolo(p, marco);
    p.setPen(QColor(0x80, 0x80, 0x80));
    const QRectF texto(0, marco.bottom() + 10, tamano.width(), p.fontMetrics().height() + 4);
    p.drawText(texto, Qt::AlignHCenter | Qt::AlignTop, "Vista no disponible");
    return imagen;
}
