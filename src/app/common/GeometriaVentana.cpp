#include "app/common/GeometriaVentana.h"

#include <QEvent>
#include <QMainWindow>
#include <QSettings>
#include <QSplitter>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

constexpr const char* kCarpeta = "trazalia";
constexpr const char* kFichero = "ventanas";

QString Clave(const QWidget& ventana, const QString& parte) {
    return ventana.objectName() + "/" + parte;
}

QString ClaveDivisor(const QWidget& ventana, std::size_t i) {
    return Clave(ventana, QString("divisor%1").arg(i));
}

// Saves on every hide: a dialog is hidden when it closes, the main window
// when the application quits.
class CGuardaGeometria : public QObject {
public:
    CGuardaGeometria(QWidget& ventana, std::vector<QSplitter*> divisores)
        : QObject(&ventana), ventana_(ventana), divisores_(std::move(divisores)) {
        ventana.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto == &ventana_ && evento->type() == QEvent::Hide) Guardar();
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
};

// The parts' stretch factors (1 where none was set), as the sizes of a
// first split.
QList<int> Proporciones(const QSplitter& divisor) {
    QList<int> partes;
    for (int i = 0; i < divisor.count(); ++i) {
        const QSizePolicy politica = divisor.widget(i)->sizePolicy();
        const int estiramiento = divisor.orientation() == Qt::Horizontal
                                     ? politica.horizontalStretch()
                                     : politica.verticalStretch();
        partes << std::max(estiramiento, 1);
    }
    return partes;
}

}  // namespace

void RecordarGeometria(QWidget& ventana, std::initializer_list<QSplitter*> divisores) {
    const QSettings ajustes(kCarpeta, kFichero);
    ventana.restoreGeometry(ajustes.value(Clave(ventana, "geometria")).toByteArray());
    if (auto* principal = qobject_cast<QMainWindow*>(&ventana))
        principal->restoreState(ajustes.value(Clave(ventana, "estado")).toByteArray());
    std::size_t i = 0;
    for (auto* divisor : divisores) {
        if (divisor->restoreState(ajustes.value(ClaveDivisor(ventana, i++)).toByteArray()))
            continue;
        // Sizes in proportion need the splitter's own size: once shown.
        QTimer::singleShot(0, divisor, [divisor] { divisor->setSizes(Proporciones(*divisor)); });
    }
    new CGuardaGeometria(ventana, divisores);
}
