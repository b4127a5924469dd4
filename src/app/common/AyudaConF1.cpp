#include "app/common/AyudaConF1.h"

#include <QShortcut>
#include <QWidget>

#include "app/CFrenteDialogos.h"

// The lambda copies tema because the shortcut outlives this call; frente is held by reference and
// must last as long as ventana.
void AyudaConF1(QWidget* ventana, CFrenteDialogos& frente, const QString& tema) {
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), ventana);
    f1->setObjectName("atajoAyuda");
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, ventana,
                     [&frente, tema] { frente.MostrarAyuda(tema); });
}
