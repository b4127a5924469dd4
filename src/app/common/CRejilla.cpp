#include "app/common/CRejilla.h"

#include <QEvent>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr double kTwipsPorPixel = 15.0;

bool EsNumero(const QString& texto) {
    bool numero = false;
    texto.toDouble(&numero);
    return numero;
}

}  // namespace

CRejilla::CRejilla(QWidget* padre) : QWidget(padre), tabla_(new QTableWidget(this)) {
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(tabla_);
    tabla_->verticalHeader()->hide();
    tabla_->verticalHeader()->setDefaultSectionSize(tabla_->fontMetrics().height() + 4);
    tabla_->horizontalHeader()->setHighlightSections(false);
    tabla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabla_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabla_->setSelectionMode(QAbstractItemView::SingleSelection);
    tabla_->setWordWrap(false);
    tabla_->setAlternatingRowColors(true);
    setFocusProxy(tabla_);
    connect(tabla_, &QTableWidget::currentCellChanged, this, [this](int fila, int, int anterior) {
        if (fila != anterior) emit SeleccionCambiada();
    });
    connect(tabla_, &QTableWidget::pressed, this, &CRejilla::BotonPulsado);
    tabla_->viewport()->installEventFilter(this);
}

int CRejilla::Filas() const { return tabla_->rowCount() + 1; }

void CRejilla::FijarFilas(int filas) {
    const QSignalBlocker bloqueo(tabla_);
    const int actual = tabla_->currentRow();
    const int datos = std::max(filas, 1) - 1;
    tabla_->setRowCount(datos);
    if (datos > 0) tabla_->setCurrentCell(std::clamp(actual, 0, datos - 1), 0);
}

int CRejilla::Columnas() const { return tabla_->columnCount(); }

void CRejilla::FijarColumnas(int columnas) {
    tabla_->setColumnCount(columnas);
    alineaciones_.resize(columnas, Alineacion::General);
    twips_.resize(columnas, 0);
}

void CRejilla::FijarAnchoColumna(int columna, int twips) {
    twips_[columna] = twips;
    AjustarAncho(columna);
}

void CRejilla::AjustarAncho(int columna) {
    const auto* cabecera = tabla_->horizontalHeader();
    const int margen = cabecera->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecera);
    const int texto = cabecera->fontMetrics().horizontalAdvance(Texto(0, columna));
    tabla_->setColumnWidth(columna,
                           std::max(PixelesDeTwips(twips_.value(columna)), texto + 2 * margen + 2));
}

void CRejilla::FijarAlineacion(int columna, Alineacion alineacion) {
    alineaciones_[columna] = alineacion;
    for (int fila = 0; fila < tabla_->rowCount(); ++fila)
        if (auto* celda = tabla_->item(fila, columna))
            celda->setTextAlignment(AlineacionDe(columna, celda->text()));
}

QString CRejilla::Texto(int fila, int columna) const {
    const auto* celda =
        fila == 0 ? tabla_->horizontalHeaderItem(columna) : tabla_->item(fila - 1, columna);
    return celda ? celda->text() : QString();
}

void CRejilla::FijarTexto(int fila, int columna, const QString& texto) {
    if (fila == 0) {
        tabla_->setHorizontalHeaderItem(columna, new QTableWidgetItem(texto));
        AjustarAncho(columna);
        return;
    }
    auto* celda = new QTableWidgetItem(texto);
    celda->setTextAlignment(AlineacionDe(columna, texto));
    const QSignalBlocker bloqueo(tabla_);
    tabla_->setItem(fila - 1, columna, celda);
}

int CRejilla::Fila() const { return tabla_->rowCount() == 0 ? 0 : tabla_->currentRow() + 1; }

void CRejilla::FijarFila(int fila) {
    if (fila < 1 || fila >= Filas()) return;
    const QSignalBlocker bloqueo(tabla_);
    tabla_->setCurrentCell(fila - 1, 0);
}

void CRejilla::PermitirRango(bool rango) {
    tabla_->setSelectionMode(rango ? QAbstractItemView::ContiguousSelection
                                   : QAbstractItemView::SingleSelection);
}

void CRejilla::Limpiar() {
    const QSignalBlocker bloqueo(tabla_);
    const int actual = tabla_->currentRow();
    tabla_->clear();
    if (tabla_->rowCount() > 0) tabla_->setCurrentCell(std::max(actual, 0), 0);
}

void CRejilla::FijarRedibujo(bool redibujar) { tabla_->setUpdatesEnabled(redibujar); }

int CRejilla::PixelesDeTwips(int twips) { return qRound(twips / kTwipsPorPixel); }

bool CRejilla::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonRelease) emit BotonSoltado();
    return QWidget::eventFilter(objeto, evento);
}

Qt::Alignment CRejilla::AlineacionDe(int columna, const QString& texto) const {
    const auto alineacion = alineaciones_.value(columna, Alineacion::General);
    const bool derecha =
        alineacion == Alineacion::Derecha || (alineacion == Alineacion::General && EsNumero(texto));
    return (derecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}
