#include "app/search/CCuadroImagen.h"

#include <QPainter>

#include "app/common/ImagenSinVista.h"

CCuadroImagen::CCuadroImagen(QWidget* padre) : QWidget(padre) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CCuadroImagen::MostrarFichero(const QString& ruta) {
    fichero_ = ruta;
    imagen_ = QImage(ruta);
    sinVista_ = imagen_.isNull();
    update();
}

void CCuadroImagen::Limpiar() {
    fichero_.clear();
    imagen_ = QImage();
    sinVista_ = false;
    update();
}

// The picture keeps its proportions inside the box: a silhouette stretched
// to 4:3 would no longer look like the shape that was searched for.
void CCuadroImagen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (sinVista_) {
        p.drawImage(rect(), ImagenSinVista(size()));
        return;
    }
    p.fillRect(rect(), palette().base());
    if (imagen_.isNull()) return;
    const QSize tamano = imagen_.size().scaled(size(), Qt::KeepAspectRatio);
    QRect destino(QPoint(0, 0), tamano);
    destino.moveCenter(rect().center());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(destino, imagen_);
}
