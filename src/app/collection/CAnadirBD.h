#pragma once
// The add-group dialog: a group name, its sigma and the analysis settings
// its images will be registered with (starting from the configuration's),
// checked when the user accepts; the dialog closes only with values that pass
// the checks, and a refused value gets the focus, selected, so that nothing
// typed is lost. The caller inserts the group. The same dialog asks for the
// new sigma and settings of an existing group to re-analyse, its name fixed.

#include <QDialog>
#include <array>
#include <optional>
#include <string>

#include "settings/AjustesAnalisis.h"
#include "settings/TablaAjustes.h"

class CFrenteDialogos;
class QLineEdit;
class QSpinBox;

// The group a re-analysis is asked for, and its sigma as shown.
struct GrupoReanalizado {
    std::string nombre;
    std::string sigma;
};

class CAnadirBD : public QDialog {
    Q_OBJECT
public:
    CAnadirBD(CFrenteDialogos& frente, QWidget* padre, const AjustesAnalisis& iniciales = {},
              const std::optional<GrupoReanalizado>& reanalizado = std::nullopt);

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
    std::array<QSpinBox*, kAjustesDeAnalisis.size()> ajustes_{};  // in that list's order
};
