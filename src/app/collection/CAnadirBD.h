#pragma once
// The add-group dialog: a group name, its sigma and the analysis settings
// its images will be registered with (starting from the configuration's),
// checked when the user accepts; the dialog closes only with values that pass
// the checks, and a refused value gets the focus, selected, so that nothing
// typed is lost. The caller inserts the group.

#include <QDialog>
#include <array>
#include <string>

#include "settings/AjustesAnalisis.h"

class CFrenteDialogos;
class QLineEdit;
class QSpinBox;

class CAnadirBD : public QDialog {
    Q_OBJECT
public:
    CAnadirBD(CFrenteDialogos& frente, QWidget* padre, const AjustesAnalisis& iniciales = {});

    // The texts as typed (no trimming). Meaningful after the dialog accepted.
    std::string Nombre() const;
    std::string Sigma() const;
    AjustesAnalisis Ajustes() const;

private:
    void Aceptar();
    // The field the first failing check is about.
    QLineEdit* CampoEquivocado() const;

    CFrenteDialogos& frente_;
    QLineEdit* nombre_;
    QLineEdit* sigma_;
    std::array<QSpinBox*, 5> ajustes_{};  // in the order of AjustesAnalisis's fields
};
