/*
 * Restores a window's geometry from QSettings and leaves behind a CGuardaGeometria, an event
 * filter that writes it back on each hide. Restoring and saving build their keys with the same
 * helpers from the window's objectName, so that name has to be set before RecordarGeometria and
 * kept. Splitters whose state could not be restored wait in `nuevos_` for the first show, when
 * Repartir divides them.
 */
#include "app/common/GeometriaVentana.h"

#include <QEvent>
#include <QMainWindow>
#include <QSettings>
#include <QSplitter>
#include <QWidget>
#include <algorithm>
#include <numeric>
#include <vector>

namespace {

constexpr const char* kCarpeta = "trazalia";
constexpr const char* kFichero = "ventanas";

QString Clave(const QWidget& ventana, const QString& parte) {
    return ventana.objectName() + "/" + parte;
}

// Keys number the splitters by position, the first one passed being `divisor0`. Reordering a
// caller's list would hand each splitter another's state.
QString ClaveDivisor(const QWidget& ventana, std::size_t i) {
    return Clave(ventana, QString("divisor%1").arg(i));
}

// The parts' stretch factors (1 where none was set): the proportions of a
// first split.
QList<int> Proporciones(const QSplitter& divisor) {
    QList<int> partes;
    for (int i = 0; i < divisor.count(); ++i) {
        const QSizePolicy politica = divisor.widget(i)->sizePolicy();
        const int estiramiento = divisor.orientation() == Qt::Horizontal
                                     ? politica.horizontalStretch()
                                     : politica.verticalStretch();
        // A factor of 0 counts as 1, so that no part starts without room: factors 2 and 0 become 2
        // and 1.
        partes << std::max(estiramiento, 1);
    }
    return partes;
}

// The splitter's room shared in those proportions, in pixels.
void Repartir(QSplitter& divisor) {
    const QList<int> partes = Proporciones(divisor);
    const int total = std::accumulate(partes.begin(), partes.end(), 0);
    const int lado = divisor.orientation() == Qt::Horizontal ? divisor.width() : divisor.height();
    QList<int> tamanos;
    // With parts 2 and 1 and 600 pixels this gives 400 and 200; the division rounds down.
    for (int parte : partes) tamanos << lado * parte / total;
    divisor.setSizes(tamanos);
}

// Saves on every hide: a dialog is hidden when it closes, the main window
// when the application quits. Splitters without a saved state are shared
// out when the window is first shown, once they have their size.
class CGuardaGeometria : public QObject {
public:
    CGuardaGeometria(QWidget& ventana, std::vector<QSplitter*> divisores,
                     std::vector<QSplitter*> nuevos)
        : QObject(&ventana),
          ventana_(ventana),
          divisores_(std::move(divisores)),
          nuevos_(std::move(nuevos)) {
        ventana.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto != &ventana_) return false;
        if (evento->type() == QEvent::Hide) Guardar();
        if (evento->type() == QEvent::Show) {
            for (auto* divisor : nuevos_) Repartir(*divisor);
            // Emptied after the first show, so that later shows keep the positions the user chose.
            nuevos_.clear();
        }
        return false;
    }

private:
    void Guardar() {
        QSettings ajustes(kCarpeta, kFichero);
        ajustes.setValue(Clave(ventana_, "geometria"), ventana_.saveGeometry());
        if (auto* principal = qobject_cast<QMainWindow*>(&ventana_))
            ajustes.setValue(Clave(ventana_, "estado"), principal->saveState());
        for (std::size_t i = 0; i < divisores_.size(); ++i)
            ajustes.setValue(ClaveDivisor(ventana_, i), divisores_[i]->saveState());
    }

    QWidget& ventana_;
    std::vector<QSplitter*> divisores_;
    std::vector<QSplitter*> nuevos_;
};

}  // namespace

void RecordarGeometria(QWidget& ventana, std::initializer_list<QSplitter*> divisores) {
    const QSettings ajustes(kCarpeta, kFichero);
    ventana.restoreGeometry(ajustes.value(Clave(ventana, "geometria")).toByteArray());
    if (auto* principal = qobject_cast<QMainWindow*>(&ventana))
        principal->restoreState(ajustes.value(Clave(ventana, "estado")).toByteArray());
    std::size_t i = 0;
    std::vector<QSplitter*> nuevos;
    // The index advances for each splitter, restored or not, to match the keys Guardar writes.
    // With nothing saved the byte array is empty and restoreState returns false.
    for (auto* divisor : divisores)
        if (!divisor->restoreState(ajustes.value(ClaveDivisor(ventana, i++)).toByteArray()))
            nuevos.push_back(divisor);
    // The window is its QObject parent and deletes it.
    new CGuardaGeometria(ventana, divisores, nuevos);
}
