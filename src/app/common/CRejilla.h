#pragma once
// A read-only list in the numbering the system's grid algorithms are written
// in: row 0 is the fixed header row and the data rows are 1 .. Filas() - 1,
// so that "set the row count to 2" or "write row r" read as they stand. A
// QTableWidget does the work behind it; widths come in twips (15 twips are one
// pixel at 96 dpi), and a column is never narrower than its header text,
// whose font may be wider than the one the widths were chosen for.
//
// Changes made through these functions never emit SeleccionCambiada or
// TextoEditado: only the user's moves and edits do, as the original control
// reported them.
//
// Keyboard: the arrows move inside the list and Tab leaves it in one step; the
// list shows a frame in the highlight colour while it has the focus.

#include <QWidget>
#include <utility>

class QAbstractItemDelegate;
class QTableWidget;

class CRejilla : public QWidget {
    Q_OBJECT
public:
    enum class Alineacion { General, Izquierda, Derecha };

    explicit CRejilla(QWidget* padre = nullptr);

    // Rows including the header row; never below 1. Raising the count adds
    // empty rows at the end; the current row stays where it was, or becomes
    // row 1 when there was none.
    int Filas() const;
    void FijarFilas(int filas);
    int Columnas() const;
    void FijarColumnas(int columnas);
    void FijarAnchoColumna(int columna, int twips);
    // General right-aligns texts that read as numbers and left-aligns the rest.
    void FijarAlineacion(int columna, Alineacion alineacion);

    // Row 0 holds the headers.
    QString Texto(int fila, int columna) const;
    void FijarTexto(int fila, int columna, const QString& texto);
    // The tool tip of every cell of a data row written so far: the full text
    // that a narrow column cuts.
    void FijarConsejo(int fila, const QString& texto);

    // Long texts lose their middle ("/home/ana/…/estrellas"), not their end.
    void ElidirEnMedio();
    // The column takes the room the list gains when it grows.
    void EstirarColumna(int columna);
    // The column is as wide as its widest text, so that names are never cut.
    void AjustarAlContenido(int columna);
    // Every column takes an equal share of the width, for grids of short
    // numbers alike (the point grids).
    void RepartirAncho();

    // The current row: a data row, or 0 when the grid has none. When the
    // user drags or extends a selection it follows the selection's moving
    // end, so on a button release it is the row where the selection ended.
    int Fila() const;
    void FijarFila(int fila);

    // Lets the user select a run of rows by dragging the mouse, Shift+click
    // or Shift with the arrows; off by default, where one row at a time is
    // selected.
    void PermitirRango(bool rango);
    // The first and last selected data rows; {0, 0} without a selection.
    std::pair<int, int> Rango() const;

    // Lets the user edit the cells of these columns in place (double-click,
    // F2 or typing); off by default. The delegate, when given, makes and
    // checks the editors; the grid owns it.
    void PermitirEdicion(const QList<int>& columnas, QAbstractItemDelegate* delegado = nullptr);
    // Turns the editing that PermitirEdicion allowed off and on again.
    void HabilitarEdicion(bool habilitada);
    // True while a cell's editor is open.
    bool Editando() const;

    // Empties every cell, header included; the row count stays.
    void Limpiar();
    // Redrawing off while a list is rebuilt, on again afterwards.
    void FijarRedibujo(bool redibujar);

    // The table itself, for keyboard focus and for tests that click a cell.
    QTableWidget& Tabla() { return *tabla_; }

    static int PixelesDeTwips(int twips);

signals:
    void SeleccionCambiada();
    // The mouse pressed on a data row, which is already the current row; and
    // the button released, the selection then ending where the mouse is.
    void BotonPulsado();
    void BotonSoltado();
    // The user changed the text of a cell in place.
    void TextoEditado(int fila, int columna);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    Qt::Alignment AlineacionDe(int columna, const QString& texto) const;
    void AjustarAncho(int columna);
    void AplicarModos();

    QTableWidget* tabla_;
    QList<Alineacion> alineaciones_;
    QList<int> twips_;
    QList<int> editables_;
    int estirada_ = -1;
    int ajustada_ = -1;
    bool repartida_ = false;
};
