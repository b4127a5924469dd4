#include "app/search/CMiniaturas.h"

#include <QImageReader>
#include <QPainter>
#include <QSignalBlocker>
#include <QTimer>

#include "app/common/ImagenSinVista.h"
#include "app/common/Texto.h"

namespace {

// Pictures read per turn of the event loop.
constexpr int kLote = 12;

QString RutaDe(const FilaResultado& fila) {
    return fila.carpeta.empty() ? Texto(fila.imagen) : Texto(fila.carpeta + "/" + fila.imagen);
}

// The picture fitted into a square with its proportions, on the base colour.
QPixmap Cuadrada(const QImage& imagen, const QColor& fondo) {
    QPixmap lienzo(CMiniaturas::kLado, CMiniaturas::kLado);
    lienzo.fill(fondo);
    QPainter p(&lienzo);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QRect destino(QPoint(0, 0), imagen.size().scaled(lienzo.size(), Qt::KeepAspectRatio));
    destino.moveCenter(lienzo.rect().center());
    p.drawImage(destino, imagen);
    return lienzo;
}

// Reads at the thumbnail's size where the format allows, not the whole picture.
QImage Leer(const QString& ruta) {
    QImageReader lector(ruta);
    lector.setAutoTransform(true);
    const QSize tamano = lector.size();
    if (tamano.isValid() &&
        (tamano.width() > 4 * CMiniaturas::kLado || tamano.height() > 4 * CMiniaturas::kLado))
        lector.setScaledSize(
            tamano.scaled(4 * CMiniaturas::kLado, 4 * CMiniaturas::kLado, Qt::KeepAspectRatio));
    return lector.read();
}

}  // namespace

CMiniaturas::CMiniaturas(QWidget* padre) : QListWidget(padre) {
    setViewMode(QListView::IconMode);
    setIconSize({kLado, kLado});
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setWordWrap(true);
    setTextElideMode(Qt::ElideMiddle);
    setSpacing(6);
    setGridSize({kLado + 44, kLado + 2 * fontMetrics().height() + 16});
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, [this](int fila) {
        if (fila >= 0) emit FilaElegida(fila + 1);
    });
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { emit FilaAbierta(row(item) + 1); });
}

void CMiniaturas::Mostrar(const std::vector<FilaResultado>& filas) {
    const QSignalBlocker bloqueo(this);
    clear();
    rutas_.clear();
    cargadas_ = 0;
    const QPixmap vacia = Cuadrada(QImage(), palette().base().color());
    for (const auto& f : filas) {
        if (static_cast<int>(rutas_.size()) == kMaximo) break;
        rutas_.push_back(RutaDe(f));
        auto* item = new QListWidgetItem(
            QIcon(vacia), QString("%1\n%2 %").arg(Texto(f.imagen)).arg(f.parecido), this);
        item->setToolTip(rutas_.back());
        item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // The whole cell, so that a name as wide as the cell is not cut.
        item->setSizeHint(gridSize() - QSize(4, 4));
    }
    if (!rutas_.empty()) QTimer::singleShot(0, this, &CMiniaturas::CargarLote);
}

void CMiniaturas::FijarFila(int fila) {
    const QSignalBlocker bloqueo(this);
    setCurrentRow(fila >= 1 && fila <= count() ? fila - 1 : -1);
}

// A list replaced meanwhile starts its own loading: this turn's rows are
// checked against the list that is shown now.
void CMiniaturas::CargarLote() {
    const QColor fondo = palette().base().color();
    for (int hechas = 0; hechas < kLote && cargadas_ < static_cast<int>(rutas_.size());
         ++hechas, ++cargadas_) {
        const QImage imagen = Leer(rutas_[cargadas_]);
        const QImage mostrada = imagen.isNull() ? ImagenSinVista({kLado, kLado}) : imagen;
        if (auto* item = this->item(cargadas_)) item->setIcon(QIcon(Cuadrada(mostrada, fondo)));
    }
    if (Pendientes() > 0) QTimer::singleShot(0, this, &CMiniaturas::CargarLote);
}
