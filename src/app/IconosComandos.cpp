/*
 * Paints the command icons from code. Each Dibujar function draws in a 32-unit square, and Icono
 * runs it once per pixel size under a matching scale. Cilindro, Lupa and Silueta are shared pieces
 * that set the pens and brushes they need and leave them changed, so a caller sets its own again
 * before drawing more. Later shapes cover earlier ones, which makes the drawing order part of each
 * picture.
 */
#include "app/IconosComandos.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>
#include <functional>

namespace {

using Dibujo = std::function<void(QPainter&)>;

const QColor kTinta(0x25, 0x2f, 0x3d);
const QColor kAzul(0x2f, 0x6f, 0xc9);
const QColor kAzulClaro(0xcf, 0xe0, 0xf7);
const QColor kNaranja(0xf0, 0x8a, 0x12);

// One pixmap per size the toolbar and menus may ask for, each painted anew.
QIcon Icono(const Dibujo& dibujo) {
    QIcon icono;
    for (int lado : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(lado, lado);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // At 16 pixels everything is halved, so a stroke of 3.2 units becomes 1.6 pixels wide.
        p.scale(lado / 32.0, lado / 32.0);
        dibujo(p);
        icono.addPixmap(pixmap);
    }
    return icono;
}

QPen Trazo(const QColor& color, double ancho) {
    return QPen(color, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A database drum: the collection.
void Cilindro(QPainter& p, const QRectF& r) {
    // The lid is a quarter of the height. For the 24-high drum at y = 4 it spans 4 to 10, and the
    // sides run from 7 to 25.
    const double tapa = r.height() / 4;
    QPainterPath cuerpo;
    cuerpo.moveTo(r.left(), r.top() + tapa / 2);
    cuerpo.lineTo(r.left(), r.bottom() - tapa / 2);
    // From the left end, 180 degrees counterclockwise pass through the bottom to the right. The
    // path stays open at the top, where the lid is painted over it.
    cuerpo.arcTo(QRectF(r.left(), r.bottom() - tapa, r.width(), tapa), 180, 180);
    cuerpo.lineTo(r.right(), r.top() + tapa / 2);
    p.setPen(Trazo(kTinta, 1.4));
    p.setBrush(kAzulClaro);
    p.drawPath(cuerpo);
    p.setBrush(kAzul);
    p.drawEllipse(QRectF(r.left(), r.top(), r.width(), tapa));
    p.setBrush(Qt::NoBrush);
    // Unlike arcTo, drawArc counts in sixteenths of a degree.
    p.drawArc(QRectF(r.left(), r.center().y() - tapa / 2, r.width(), tapa), 180 * 16, 180 * 16);
}

// A magnifying glass whose lens is centred on `centro`.
void Lupa(QPainter& p, QPointF centro, double radio) {
    p.setPen(Trazo(kTinta, 3.2));
    // 0.75 of the radius on both axes is about 1.06 radii from the centre, so the handle starts
    // just outside the rim. With centre (19, 18) and radius 6.5 it ends at (29.4, 28.4), inside
    // the square.
    const QPointF mango = centro + QPointF(radio * 0.75, radio * 0.75);
    p.drawLine(mango, mango + QPointF(radio * 0.85, radio * 0.85));
    p.setPen(Trazo(kTinta, 1.8));
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(centro, radio, radio);
}

// A small silhouette with its characteristic points.
void Silueta(QPainter& p, QPointF c, double r) {
    QPolygonF triangulo;
    for (int i = 0; i < 3; ++i) {
        // Starts at the top and advances 120 degrees per vertex.
        const double a = -M_PI / 2 + i * 2 * M_PI / 3;
        triangulo << c + QPointF(r * qCos(a), r * qSin(a));
    }
    p.setPen(Trazo(kTinta, 1.2));
    p.setBrush(kAzul);
    p.drawPolygon(triangulo);
    p.setPen(Qt::NoPen);
    p.setBrush(kNaranja);
    for (const QPointF& v : triangulo) p.drawEllipse(v, 1.9, 1.9);
}

void DibujarModificarBD(QPainter& p) {
    Cilindro(p, QRectF(3, 4, 19, 24));
    p.setPen(Trazo(kTinta, 1.2));
    p.setBrush(kNaranja);
    QPolygonF lapiz;
    lapiz << QPointF(27, 11) << QPointF(30, 14) << QPointF(18, 26) << QPointF(14, 27)
          << QPointF(15, 23);
    p.drawPolygon(lapiz);
}

void DibujarBuscarImagen(QPainter& p) {
    p.setPen(Trazo(kTinta, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 2.5, 20, 17));
    Silueta(p, QPointF(12.5, 12), 6);
    // Drawn last; the lens is translucent, so the picture beneath shows through.
    Lupa(p, QPointF(19, 18), 6.5);
}

void DibujarBuscarDatos(QPainter& p) {
    p.setPen(Trazo(kTinta, 1.2));
    p.setBrush(Qt::white);
    const QRectF tabla(2.5, 2.5, 20, 18);
    p.drawRect(tabla);
    p.setBrush(kAzul);
    // The blue strip ends at y = 7, and the lines at 11 and 15.5 divide the rest into three rows.
    p.drawRect(QRectF(tabla.left(), tabla.top(), tabla.width(), 4.5));
    for (double y : {11.0, 15.5}) p.drawLine(QPointF(tabla.left(), y), QPointF(tabla.right(), y));
    for (double x : {9.5, 16.0}) p.drawLine(QPointF(x, tabla.top()), QPointF(x, tabla.bottom()));
    Lupa(p, QPointF(19, 18), 6.5);
}

void DibujarOpciones(QPainter& p) {
    const QPointF centro(16, 16);
    QPainterPath rueda;
    for (int i = 0; i < 8; ++i) {
        QTransform giro;
        // The tooth is turned about the origin first and then moved to the centre. It reaches from
        // 6 to 14 units out, so 3.5 units stand clear of the 10.5 disc.
        giro.translate(16, 16).rotate(i * 45.0);
        rueda.addPolygon(giro.map(QPolygonF(QRectF(-3, -14, 6, 8))));
    }
    rueda.addEllipse(centro, 10.5, 10.5);
    // The default odd-even rule would leave holes where teeth and disc overlap; simplified then
    // merges them, so the pen follows only the outer edge.
    rueda.setFillRule(Qt::WindingFill);
    p.setPen(Trazo(kTinta, 1.3));
    p.setBrush(kAzul);
    p.drawPath(rueda.simplified());
    p.setBrush(Qt::white);
    p.drawEllipse(centro, 4.5, 4.5);
}

void DibujarConexion(QPainter& p) {
    Cilindro(p, QRectF(13, 3, 16, 20));
    p.setPen(Trazo(kTinta, 2.2));
    p.setBrush(Qt::NoBrush);
    QPainterPath cable;
    // The cable leaves from the middle of the drum's base, x = 13 + 16 / 2 and y = 3 + 20.
    cable.moveTo(21, 23);
    cable.cubicTo(21, 30, 10, 30, 9, 22);
    p.drawPath(cable);
    p.setPen(Trazo(kTinta, 1.2));
    p.setBrush(kNaranja);
    p.drawRoundedRect(QRectF(3.5, 9, 11, 10), 2, 2);
    p.setPen(Trazo(kTinta, 1.8));
    p.drawLine(QPointF(6.5, 9), QPointF(6.5, 4));
    p.drawLine(QPointF(11.5, 9), QPointF(11.5, 4));
}

void DibujarAyuda(QPainter& p) {
    p.setPen(Trazo(kTinta, 1.4));
    p.setBrush(kAzul);
    p.drawEllipse(QPointF(16, 16), 13.5, 13.5);
    p.setPen(Trazo(Qt::white, 3.2));
    // With the blue brush still set, drawPath would also fill the open hook.
    p.setBrush(Qt::NoBrush);
    QPainterPath gancho;
    gancho.moveTo(11.5, 12);
    gancho.cubicTo(11.5, 6, 20.5, 6, 20.5, 12);
    gancho.cubicTo(20.5, 16, 16, 15.5, 16, 19.5);
    p.drawPath(gancho);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 24.5), 2.1, 2.1);
}

}  // namespace

QIcon IconoModificarBD() { return Icono(DibujarModificarBD); }
QIcon IconoBuscarImagen() { return Icono(DibujarBuscarImagen); }
QIcon IconoBuscarDatos() { return Icono(DibujarBuscarDatos); }
QIcon IconoOpciones() { return Icono(DibujarOpciones); }
QIcon IconoConexion() { return Icono(DibujarConexion); }
QIcon IconoAyuda() { return Icono(DibujarAyuda); }
