#include "app/common/CPanelVista.h"

#include <QPainter>

#include "app/common/ImagenSinVista.h"

namespace {

// The block is a complete BMP file: Qt's reader turns it into pixels.
QImage Pixeles(const CImagen& imagen) {
    const auto bloque = imagen.Bloque();
    return QImage::fromData(bloque.data(), static_cast<int>(bloque.size()), "BMP");
}

}  // namespace

CPanelVista::CPanelVista(QWidget* padre) : QWidget(padre) {
    setFixedSize(kAnchoPanelVista, kAltoPanelVista);
    setAttribute(Qt::WA_OpaquePaintEvent);
    imagen_ = ImagenSinVista(size());
}

void CPanelVista::Mostrar(const CImagen& imagen, const VentanaVista& ventana, bool ahora) {
    imagen_ = imagen.EstaVacia() ? QImage() : Pixeles(imagen);
    sinVista_ = imagen_.isNull();
    if (sinVista_) imagen_ = ImagenSinVista(size());
    ventana_ = sinVista_ ? VentanaVista{} : ventana;
    if (ahora)
        repaint();
    else
        update();
}

// The bitmap counts its rows from the bottom; the window's top row in the
// picture's top-down rows follows from that.
void CPanelVista::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    if (!ventana_.mayorQuePanel) {
        p.drawImage(rect(), imagen_);
        return;
    }
    const int arriba = imagen_.height() - kAltoPanelVista - ventana_.y;
    p.drawImage(QPoint(0, 0), imagen_,
                QRect(ventana_.x, arriba, kAnchoPanelVista, kAltoPanelVista));
}
