/*
 * Paints one picture, fitted or magnified, and keeps two external scroll bars in step with it. The
 * bar values are the only record of the scroll position: Destino and Origen read them, and a
 * change in either schedules a repaint. A new picture, a new zoom or a resize first recomputes the
 * bar ranges and then centres the mark, in that order, because a bar clamps its value to its
 * current range.
 */
#include "app/common/CPanelVista.h"

#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "app/common/ImagenSinVista.h"

namespace {

// The block is a complete BMP file: Qt's reader turns it into pixels.
QImage Pixeles(const CImagen& imagen) {
    const auto bloque = imagen.Bloque();
    return QImage::fromData(bloque.data(), static_cast<int>(bloque.size()), "BMP");
}

// Side of the square that frames the selected point, in screen pixels: seen
// at any zoom, and still around the point's 5 x 5 mark in the picture.
constexpr int kLadoMarca = 13;

}  // namespace

CPanelVista::CPanelVista(QScrollBar* horizontal, QScrollBar* vertical, QWidget* padre)
    : QWidget(padre), horizontal_(horizontal), vertical_(vertical) {
    // Qt no longer clears the background, so paintEvent must cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    for (auto* barra : {horizontal_, vertical_}) {
        barra->setRange(0, 0);
        barra->setEnabled(false);
        barra->setVisible(false);
        connect(barra, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    }
}

QSize CPanelVista::sizeHint() const { return {kAnchoPanelVista * 3 / 2, kAltoPanelVista * 3 / 2}; }
QSize CPanelVista::minimumSizeHint() const { return {kAnchoPanelVista, kAltoPanelVista}; }

void CPanelVista::Mostrar(const CImagen& imagen, std::optional<Pixel> marca, bool ahora) {
    // Data that the BMP reader cannot decode also gives a null image, and so ends in the
    // placeholder like an empty one.
    imagen_ = imagen.EstaVacia() ? QImage() : Pixeles(imagen);
    sinVista_ = imagen_.isNull();
    marca_.reset();
    // Rows are flipped from bottom-up to top-down: in a picture 100 pixels high, y = 0 becomes row
    // 99.
    if (!sinVista_ && marca) marca_ = QPoint(marca->x, imagen_.height() - 1 - marca->y);
    AjustarBarras();
    SeguirMarca();
    if (ahora)
        repaint();
    else
        update();
}

void CPanelVista::FijarZoom(int factor) {
    // A negative factor is treated as 0, which means fitted.
    zoom_ = std::max(factor, 0);
    AjustarBarras();
    SeguirMarca();
    update();
}

// Gives screen pixels per picture pixel. Fitted, the tighter side decides: a 600 x 200 picture in
// a 300 x 200 pane gets min(0.5, 1.0) = 0.5. The null check avoids dividing by a zero size.
double CPanelVista::Escala() const {
    if (imagen_.isNull()) return 1.0;
    if (zoom_ > 0) return zoom_;
    return std::min(static_cast<double>(width()) / imagen_.width(),
                    static_cast<double>(height()) / imagen_.height());
}

QPoint CPanelVista::Origen() const {
    // Bar values are in screen pixels, so they are divided by the scale and truncated: 250 at
    // factor 4 is picture column 62.
    const double escala = Escala();
    return {static_cast<int>(horizontal_->value() / escala),
            static_cast<int>(vertical_->value() / escala)};
}

void CPanelVista::AjustarBarras() {
    // A fitted picture never needs them: the pane takes their room. Shown or
    // hidden first, since that resizes the pane at once.
    for (auto* barra : {horizontal_, vertical_}) barra->setVisible(zoom_ > 0);
    const double escala = Escala();
    // The range is what does not fit: 320 pixels at factor 4 take 1280, so a pane 500 wide scrolls
    // from 0 to 780. A negative excess leaves the range at 0 and the bar disabled.
    const int ancho = sinVista_ ? 0 : qRound(imagen_.width() * escala) - width();
    const int alto = sinVista_ ? 0 : qRound(imagen_.height() * escala) - height();
    for (auto [barra, exceso, pagina] :
         {std::tuple{horizontal_, ancho, width()}, std::tuple{vertical_, alto, height()}}) {
        barra->setRange(0, std::max(exceso, 0));
        barra->setPageStep(pagina);
        barra->setSingleStep(std::max(1, pagina / 20));
        barra->setEnabled(exceso > 0);
    }
}

void CPanelVista::SeguirMarca() {
    if (!marca_) return;
    const double escala = Escala();
    // Adding 0.5 aims at the middle of the pixel: column 100 at factor 4 in a pane 500 wide gives
    // 402 - 250 = 152. Near an edge setValue clamps, so the mark is then off centre but still
    // visible.
    horizontal_->setValue(qRound((marca_->x() + 0.5) * escala - width() / 2.0));
    vertical_->setValue(qRound((marca_->y() + 0.5) * escala - height() / 2.0));
}

// With a mark set, resizing centres it again and discards any scrolling the user did by hand.
void CPanelVista::resizeEvent(QResizeEvent*) {
    AjustarBarras();
    SeguirMarca();
}

// A picture smaller than the pane is centred in it.
QRectF CPanelVista::Destino() const {
    // Each axis is placed on its own: a width of 200 in a pane of 300 starts at x = 50, while a
    // larger one starts at minus the bar's value.
    const double escala = Escala();
    const QSizeF tamano(imagen_.width() * escala, imagen_.height() * escala);
    const double x = tamano.width() < width() ? (width() - tamano.width()) / 2
                                              : -static_cast<double>(horizontal_->value());
    const double y = tamano.height() < height() ? (height() - tamano.height()) / 2
                                                : -static_cast<double>(vertical_->value());
    return {QPointF(x, y), tamano};
}

void CPanelVista::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (sinVista_) {
        p.drawImage(rect(), ImagenSinVista(size()));
        return;
    }
    // Fills the margins that the picture leaves uncovered.
    p.fillRect(rect(), palette().base());
    const QRectF destino = Destino();
    // Fitted pictures are smoothed; zoomed pixels stay sharp squares.
    p.setRenderHint(QPainter::SmoothPixmapTransform, zoom_ == 0);
    p.drawImage(destino, imagen_);
    if (!marca_) return;
    const double escala = Escala();
    // Uses the same half-pixel offset as SeguirMarca, so the square surrounds the point that was
    // scrolled to. Its size does not follow the zoom.
    const QPointF centro =
        destino.topLeft() + QPointF((marca_->x() + 0.5) * escala, (marca_->y() + 0.5) * escala);
    QRectF cuadro(0, 0, kLadoMarca, kLadoMarca);
    cuadro.moveCenter(centro);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xd0, 0x10, 0x10), 2));
    p.drawRect(cuadro);
}
