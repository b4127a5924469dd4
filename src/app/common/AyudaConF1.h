#pragma once
// F1 in a dialog opens its help topic, as its "A&yuda" button does.

#include <QString>

class CFrenteDialogos;
class QWidget;

// F1 anywhere in `ventana` (its child widgets included) opens `tema`.
void AyudaConF1(QWidget* ventana, CFrenteDialogos& frente, const QString& tema);
