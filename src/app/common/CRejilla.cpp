/*
 * Translates between the grid's numbering, where row 0 is the header, and a QTableWidget, whose
 * data rows start at 0 and whose headers are separate items. Public row numbers are shifted by one
 * on the way in and out. Many setters block the table's signals while they work, so that the
 * signals connected in the constructor speak for the user. Alignments, widths and editable columns
 * are remembered here and applied as columns are set and cells written, so the columns must be set
 * before their properties.
 */
#include "app/common/CRejilla.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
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
    // Tab walking the cells would change the selected row at every press.
    tabla_->setTabKeyNavigation(false);
    // The style draws no focus rectangle around a whole list.
    tabla_->setStyleSheet(
        "QTableWidget { border: 1px solid palette(mid); }"
        "QTableWidget:focus { border: 2px solid palette(highlight); }");
    setFocusProxy(tabla_);
    // The table also reports moves between columns of one row; only a change of row is passed on.
    connect(tabla_, &QTableWidget::currentCellChanged, this, [this](int fila, int, int anterior) {
        if (fila != anterior) emit SeleccionCambiada();
    });
    connect(tabla_, &QTableWidget::pressed, this, &CRejilla::BotonPulsado);
    // Adds 1 to turn the table's row into the grid's numbering; the column is the same in both.
    connect(tabla_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* celda) {
        emit TextoEditado(celda->row() + 1, celda->column());
    });
    // Mouse events go to the viewport, not to the table, and the table has no release signal,
    // hence the filter.
    tabla_->viewport()->installEventFilter(this);
}

int CRejilla::Filas() const { return tabla_->rowCount() + 1; }

// Blocking the table silences its own signals only; the model still notifies the view, so the
// display stays right. With current index 4, FijarFilas(3) leaves two data rows and moves the
// current one to index 1; an index of -1 becomes 0.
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
    // New columns need the resize modes applied again, since a mode may have been asked for before
    // its column existed. Columns already there keep their stored alignment and twips; new ones
    // get General and 0.
    AplicarModos();
    alineaciones_.resize(columnas, Alineacion::General);
    twips_.resize(columnas, 0);
}

void CRejilla::FijarAnchoColumna(int columna, int twips) {
    // Indexes the list directly, so the column must already exist through FijarColumnas.
    twips_[columna] = twips;
    AjustarAncho(columna);
}

void CRejilla::AjustarAncho(int columna) {
    const auto* cabecera = tabla_->horizontalHeader();
    const int margen = cabecera->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecera);
    const int texto = cabecera->fontMetrics().horizontalAdvance(Texto(0, columna));
    // The wider of the two wins: 600 twips are 40 pixels, but a header text of 50 with a margin of
    // 4 needs 50 + 8 + 2 = 60.
    tabla_->setColumnWidth(columna,
                           std::max(PixelesDeTwips(twips_.value(columna)), texto + 2 * margen + 2));
}

void CRejilla::FijarAlineacion(int columna, Alineacion alineacion) {
    alineaciones_[columna] = alineacion;
    // Cells already written are aligned again one by one; those never written have no item and are
    // skipped.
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
        // A longer header may need more room than the column's stored width gives.
        AjustarAncho(columna);
        return;
    }
    // Each write installs a new item and the table deletes the old one, so a tool tip set by
    // FijarConsejo is lost and must be set again afterwards.
    auto* celda = new QTableWidgetItem(texto);
    celda->setTextAlignment(AlineacionDe(columna, texto));
    // Items are editable by default. The flag is settled when the cell is written, so
    // PermitirEdicion has to come before the cells are filled.
    if (!editables_.contains(columna)) celda->setFlags(celda->flags() & ~Qt::ItemIsEditable);
    const QSignalBlocker bloqueo(tabla_);
    tabla_->setItem(fila - 1, columna, celda);
}

void CRejilla::FijarConsejo(int fila, const QString& texto) {
    const QSignalBlocker bloqueo(tabla_);
    for (int c = 0; c < tabla_->columnCount(); ++c)
        if (auto* celda = tabla_->item(fila - 1, c)) celda->setToolTip(texto);
}

void CRejilla::ElidirEnMedio() { tabla_->setTextElideMode(Qt::ElideMiddle); }

void CRejilla::EstirarColumna(int columna) {
    estirada_ = columna;
    AplicarModos();
}

void CRejilla::AjustarAlContenido(int columna) {
    ajustada_ = columna;
    AplicarModos();
}

void CRejilla::RepartirAncho() {
    repartida_ = true;
    AplicarModos();
}

// The modes hold for columns that exist: they are applied again whenever the
// columns are set.
void CRejilla::AplicarModos() {
    auto* cabecera = tabla_->horizontalHeader();
    // The mode for all columns goes first, as it would overwrite the single-column modes set after
    // it. When one column is both stretched and fitted to its content, the latter wins.
    if (repartida_) cabecera->setSectionResizeMode(QHeaderView::Stretch);
    if (estirada_ >= 0 && estirada_ < tabla_->columnCount())
        cabecera->setSectionResizeMode(estirada_, QHeaderView::Stretch);
    if (ajustada_ >= 0 && ajustada_ < tabla_->columnCount())
        cabecera->setSectionResizeMode(ajustada_, QHeaderView::ResizeToContents);
}

// The table reports -1 when there is no current cell, which also becomes 0 here.
int CRejilla::Fila() const { return tabla_->rowCount() == 0 ? 0 : tabla_->currentRow() + 1; }

void CRejilla::FijarFila(int fila) {
    // The header row and rows past the end are ignored, leaving the current row as it was.
    if (fila < 1 || fila >= Filas()) return;
    const QSignalBlocker bloqueo(tabla_);
    tabla_->setCurrentCell(fila - 1, 0);
}

void CRejilla::PermitirRango(bool rango) {
    tabla_->setSelectionMode(rango ? QAbstractItemView::ContiguousSelection
                                   : QAbstractItemView::SingleSelection);
}

std::pair<int, int> CRejilla::Rango() const {
    // The selected rows come in no guaranteed order, so the loop looks for the smallest and
    // largest. Table rows 4, 2 and 3 give {3, 5} in the grid's numbering.
    const auto filas = tabla_->selectionModel()->selectedRows();
    if (filas.isEmpty()) return {0, 0};
    int primera = filas.front().row();
    int ultima = primera;
    for (const auto& fila : filas) {
        primera = std::min(primera, fila.row());
        ultima = std::max(ultima, fila.row());
    }
    return {primera + 1, ultima + 1};
}

void CRejilla::PermitirEdicion(const QList<int>& columnas, QAbstractItemDelegate* delegado) {
    // Stored first because HabilitarEdicion allows editing only when this list is not empty.
    editables_ = columnas;
    HabilitarEdicion(true);
    if (delegado) {
        // setItemDelegate does not take ownership, so the parent is set here to have the delegate
        // deleted with the grid.
        delegado->setParent(this);
        tabla_->setItemDelegate(delegado);
    }
}

void CRejilla::HabilitarEdicion(bool habilitada) {
    tabla_->setEditTriggers(habilitada && !editables_.isEmpty()
                                ? QAbstractItemView::DoubleClicked |
                                      QAbstractItemView::EditKeyPressed |
                                      QAbstractItemView::AnyKeyPressed
                                : QAbstractItemView::NoEditTriggers);
}

// A cell's editor is a child of the table's viewport, and holds the focus.
bool CRejilla::Editando() const {
    const QWidget* foco = QApplication::focusWidget();
    return foco && tabla_->viewport()->isAncestorOf(foco);
}

// Clearing the table also drops the selection and the current cell, so the row is read beforehand
// and set again afterwards, with the first data row as fallback. Signals are blocked so that this
// does not look like a move by the user.
void CRejilla::Limpiar() {
    const QSignalBlocker bloqueo(tabla_);
    const int actual = tabla_->currentRow();
    tabla_->clear();
    if (tabla_->rowCount() > 0) tabla_->setCurrentCell(std::max(actual, 0), 0);
}

void CRejilla::FijarRedibujo(bool redibujar) { tabla_->setUpdatesEnabled(redibujar); }

int CRejilla::PixelesDeTwips(int twips) { return qRound(twips / kTwipsPorPixel); }

bool CRejilla::eventFilter(QObject* objeto, QEvent* evento) {
    // The filter only listens: the event goes on to the table, which handles the release after
    // BotonSoltado has been emitted.
    if (evento->type() == QEvent::MouseButtonRelease) emit BotonSoltado();
    return QWidget::eventFilter(objeto, evento);
}

Qt::Alignment CRejilla::AlineacionDe(int columna, const QString& texto) const {
    // A column without a stored alignment counts as General, under which "12" goes right and "Ana"
    // goes left.
    const auto alineacion = alineaciones_.value(columna, Alineacion::General);
    const bool derecha =
        alineacion == Alineacion::Derecha || (alineacion == Alineacion::General && EsNumero(texto));
    return (derecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}
