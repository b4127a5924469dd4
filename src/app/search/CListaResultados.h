#pragma once
// The results list of both search dialogs: the grid of the last search's
// images (and the same rows as thumbnails, on a tab beside it), the sort key
// and direction radios, and the threshold and first-N edits, which list that
// search's slots again on each click or keystroke; and the compared image,
// which shows the bitmap of the current row.
//
// Thread: the GUI thread only (the search worker reaches it through the
// dialog's front end, which posts here).

#include <QWidget>
#include <vector>

#include "search/ListaResultados.h"
#include "search/ResultadoImagen.h"

class CCuadroImagen;
class CMiniaturas;
class CRejilla;
class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QTabWidget;
struct OpcionesBusqueda;

class CListaResultados : public QWidget {
    Q_OBJECT
public:
    // `comparada` stays the dialog's: it is placed where the dialog wants it.
    CListaResultados(CCuadroImagen& comparada, QWidget* padre);

    // Writes the threshold, sort key, direction and first N into `opciones`.
    void Capturar(OpcionesBusqueda& opciones) const;

    // Header row only, and the compared image cleared.
    void Reiniciar();
    // Header row, then these rows in order.
    void Mostrar(const std::vector<FilaResultado>& filas);
    // Keeps a search's slots and lists them (Rellenar).
    void MostrarSlots(std::vector<ResultadoImagen> candidatos);
    // No search's slots any more, and the header row only.
    void Vaciar();
    // Lists the kept slots with the options the controls show now, then
    // shows the compared image of the first row (none without rows).
    void Rellenar();
    // Makes the first data row current and shows its image.
    // REQUIRES: the list has at least one data row.
    void SeleccionarPrimera();
    // The compared image of the current row: the placeholder when its file is
    // missing; nothing when the list has no data row.
    void MostrarComparada();

    // The sort, direction, threshold and first-N controls: off while a
    // search runs.
    void HabilitarControles(bool habilitados);

    CRejilla& Rejilla() { return *rejilla_; }

signals:
    // A double-click on a data row: the full path of that result's image.
    void ResultadoElegido(const QString& ruta);

private:
    QGroupBox* CrearOrden();
    QGroupBox* CrearModo();
    QWidget* CrearFiltro();
    QTabWidget* CrearVistas();
    void Conectar();
    // The image file of data row `fila`, from its "Carpeta" and "Imagen" cells.
    QString RutaDeFila(int fila) const;

    CCuadroImagen& comparada_;
    std::vector<ResultadoImagen> slots_;
    CRejilla* rejilla_;
    CMiniaturas* miniaturas_;
    QButtonGroup* orden_;
    QButtonGroup* modo_;
    QLineEdit* umbral_;
    QLineEdit* primeros_;
    std::vector<QWidget*> controles_;
};
