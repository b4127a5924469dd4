#pragma once
// The bottom row of the small laid-out dialogs: "A&yuda" on the left,
// "&Aceptar" and "&Cancelar" on the right.

#include <QString>
#include <functional>

class CFrenteDialogos;
class QDialog;
class QLayout;

// "&Aceptar" is the default button and runs `aceptar`; "&Cancelar" rejects
// the dialog; "A&yuda" and F1 open the help page `pagina`. The row has no
// parent yet: the dialog adds it to its layout.
QLayout* FilaAceptarCancelar(QDialog* dialogo, CFrenteDialogos& frente, const QString& pagina,
                             std::function<void()> aceptar);
