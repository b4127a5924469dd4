/*
 * Paints the background in layers: a diagonal gradient, then five translucent shapes, then the
 * title and its motto on top. Shapes are kept as outlines around the origin with a position and
 * size relative to the area, so the same table serves any window size. DibujarFondo saves and
 * restores the painter, which lets the helpers change pens, brushes and fonts freely.
 */
#include "app/FondoVista.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <vector>

namespace {

struct Figura {
    QPolygonF contorno;  // in a unit square centred at the origin
    QPointF centro;      // as fractions of the area
    double escala;       // as a fraction of the area's height
    double giro;         // degrees
};

QPolygonF Estrella() {
    QPolygonF p;
    // Twelve vertices 30 degrees apart alternate between the outer and inner radius, which makes
    // six tips.
    for (int i = 0; i < 12; ++i) {
        const double r = i % 2 == 0 ? 0.5 : 0.26;
        p << QPointF(r * qCos(M_PI * i / 6), r * qSin(M_PI * i / 6));
    }
    return p;
}

QPolygonF Cruz() {
    return QPolygonF({{-0.15, -0.5},
                      {0.15, -0.5},
                      {0.15, -0.15},
                      {0.5, -0.15},
                      {0.5, 0.15},
                      {0.15, 0.15},
                      {0.15, 0.5},
                      {-0.15, 0.5},
                      {-0.15, 0.15},
                      {-0.5, 0.15},
                      {-0.5, -0.15},
                      {-0.15, -0.15}});
}

QPolygonF Flecha() {
    return QPolygonF({{-0.5, -0.12},
                      {0.1, -0.12},
                      {0.1, -0.32},
                      {0.5, 0.0},
                      {0.1, 0.32},
                      {0.1, 0.12},
                      {-0.5, 0.12}});
}

QPolygonF Triangulo() { return QPolygonF({{0.0, -0.5}, {0.45, 0.35}, {-0.45, 0.35}}); }

QPolygonF Ele() {
    return QPolygonF(
        {{-0.4, -0.5}, {-0.15, -0.5}, {-0.15, 0.25}, {0.4, 0.25}, {0.4, 0.5}, {-0.4, 0.5}});
}

const std::vector<Figura>& Figuras() {
    // Built at the first paint and reused, since nothing in it depends on the window.
    static const std::vector<Figura> figuras = {
        {Estrella(), {0.78, 0.30}, 0.42, 8}, {Cruz(), {0.16, 0.24}, 0.22, 18},
        {Flecha(), {0.40, 0.78}, 0.26, -14}, {Triangulo(), {0.86, 0.80}, 0.22, 10},
        {Ele(), {0.12, 0.74}, 0.20, -8},
    };
    return figuras;
}

void DibujarFigura(QPainter& p, const QRect& area, const Figura& f) {
    QTransform t;
    // The calls apply to a point in reverse order: it is scaled, turned, then moved. Height scales
    // both axes, so a wide window does not stretch the shape. In a 1000 x 500 area the star is
    // centred at (780, 150) and its tips lie 0.5 * 210 = 105 pixels away.
    t.translate(area.left() + f.centro.x() * area.width(),
                area.top() + f.centro.y() * area.height());
    t.rotate(f.giro);
    t.scale(f.escala * area.height(), f.escala * area.height());
    const QPolygonF contorno = t.map(f.contorno);
    p.setPen(QPen(QColor(255, 255, 255, 90), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 255, 255, 22));
    p.drawPolygon(contorno);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xb3, 0x47, 170));
    // The outline is already in the painter's coordinates, so the dots keep a radius of 6 whatever
    // the shape's scale.
    for (const QPointF& v : contorno) p.drawEllipse(v, 6, 6);
}

// The title grows and shrinks with the view, as the shapes do, so that it
// stays between them in a small window as in a large one.
void DibujarTitulo(QPainter& p, const QRect& area) {
    QFont titulo = p.font();
    // The tighter dimension decides: 800 x 600 gives min(60, 52) = 52. The floor of 8 keeps the
    // size valid in a tiny view.
    titulo.setPixelSize(std::max(8, qRound(std::min(area.height() * 0.10, area.width() * 0.065))));
    titulo.setBold(true);
    p.setFont(titulo);
    p.setPen(QColor(255, 255, 255, 235));
    const QRect caja(area.left(), area.top() + area.height() * 2 / 5, area.width(),
                     area.height() / 8);
    p.drawText(caja, Qt::AlignCenter, "Trazalia");
    // This copy is the title's bold font, hence the reset of size and weight; a title of 52 gives
    // a motto of 16.
    QFont lema = p.font();
    lema.setPixelSize(std::max(8, qRound(titulo.pixelSize() / 3.2)));
    lema.setBold(false);
    p.setFont(lema);
    p.setPen(QColor(255, 255, 255, 190));
    p.drawText(caja.translated(0, caja.height()), Qt::AlignHCenter | Qt::AlignTop,
               "Búsqueda de formas por su contorno");
}

}  // namespace

void DibujarFondo(QPainter& p, const QRect& area) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient degradado(area.topLeft(), area.bottomRight());
    degradado.setColorAt(0, QColor(0x24, 0x4f, 0x8f));
    degradado.setColorAt(1, QColor(0x0f, 0x24, 0x45));
    p.fillRect(area, degradado);
    for (const Figura& f : Figuras()) DibujarFigura(p, area, f);
    DibujarTitulo(p, area);
    p.restore();
}
