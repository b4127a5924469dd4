#pragma once
// The in-place editors of the point grid: digits for "Curvatura" and
// "Distancia", a list of "+" and "-" for "Signo". A typed value is written
// as the search reads it ("05" becomes "5") and checked when the editor
// closes, as the search would check it: a value the search would refuse is
// not written, and Rechazado names the point and the range; the text typed
// is kept for the editor to open with again.

#include <QStyledItemDelegate>
#include <functional>
#include <optional>

class CDelegadoPuntos : public QStyledItemDelegate {
    Q_OBJECT
public:
    // `patron` tells whether the search is a pattern search, whose distances
    // go up to 50000.
    explicit CDelegadoPuntos(std::function<bool()> patron);

    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& opcion,
                          const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modelo,
                      const QModelIndex& indice) const override;

signals:
    // Posted, not direct: the editor has closed when it arrives. `fila` is
    // the grid's data row (1 for the first point).
    void Rechazado(int fila, int columna, const QString& mensaje) const;

private:
    std::function<bool()> patron_;
    // The refused text, for the next editor of that cell.
    mutable std::optional<std::pair<QModelIndex, QString>> rechazado_;
};
