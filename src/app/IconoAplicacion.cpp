/*
 * Draws the icon in a fixed 64-unit square and lets the painter's scale fit it to the requested
 * side, so strokes and dots keep their proportions at every size.
 */
#include "app/IconoAplicacion.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

// A six-pointed star like the samples' first family, in a 64-unit square.
QPolygonF Estrella() {
    QPolygonF p;
    for (int i = 0; i < 12; ++i) {
        const double radio = i % 2 == 0 ? 21.0 : 11.0;
        // The quarter turn back puts the first tip at the top, at (32, 13).
        const double angulo = M_PI * i / 6 - M_PI / 2;
        p << QPointF(32 + radio * qCos(angulo), 34 + radio * qSin(angulo));
    }
    return p;
}

void DibujarFondo(QPainter& p) {
    QLinearGradient degradado(0, 0, 0, 64);
    degradado.setColorAt(0, QColor(0x3b, 0x7d, 0xd8));
    degradado.setColorAt(1, QColor(0x1d, 0x3f, 0x7a));
    p.setPen(QPen(QColor(0x14, 0x2c, 0x55), 1.5));
    p.setBrush(degradado);
    p.drawRoundedRect(QRectF(3, 3, 58, 58), 12, 12);
}

void DibujarSilueta(QPainter& p) {
    const QPolygonF estrella = Estrella();
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawPolygon(estrella);
    p.setPen(QPen(QColor(0x7a, 0x2e, 0x00), 1.2));
    p.setBrush(QColor(0xff, 0x9f, 0x1c));
    // Even vertices are the star's outer tips; the step of 2 leaves the inner corners unmarked.
    for (int i = 0; i < estrella.size(); i += 2) p.drawEllipse(estrella[i], 4.2, 4.2);
}

}  // namespace

void DibujarIconoAplicacion(QPainter& p, int lado) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(lado / 64.0, lado / 64.0);
    DibujarFondo(p);
    DibujarSilueta(p);
    p.restore();
}

QImage ImagenIconoAplicacion(int lado) {
    QImage imagen(lado, lado, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and the drawing does not cover the margin or the rounded
    // corners.
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    DibujarIconoAplicacion(p, lado);
    return imagen;
}
