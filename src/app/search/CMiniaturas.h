#pragma once
// The results as pictures: the rows the results list shows, in its order, as
// a grid of thumbnails with the file name and the similarity under each. The
// pictures are read a few at a time after the list is shown, so that a long
// list never holds the dialog up; at most kMaximo are drawn.

#include <QListWidget>
#include <vector>

#include "search/ListaResultados.h"

class CMiniaturas : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kMaximo = 200;
    static constexpr int kLado = 96;

    explicit CMiniaturas(QWidget* padre = nullptr);

    // The thumbnails of these rows (the first kMaximo), replacing the ones shown.
    void Mostrar(const std::vector<FilaResultado>& filas);
    // Makes the thumbnail of list row `fila` (1 for the first) the current one.
    void FijarFila(int fila);
    // Pictures still to be read.
    int Pendientes() const { return static_cast<int>(rutas_.size()) - cargadas_; }

signals:
    // The user chose the thumbnail of list row `fila`, or double-clicked it.
    void FilaElegida(int fila);
    void FilaAbierta(int fila);

private:
    void CargarLote();

    std::vector<QString> rutas_;
    int cargadas_ = 0;
};
