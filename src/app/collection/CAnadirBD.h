#pragma once
// The add-group dialog: a group name and its sigma, checked when the user
// accepts; the dialog closes only with values that pass the checks. The
// caller inserts the group.

#include <QDialog>
#include <string>

class CFrenteDialogos;
class QLineEdit;

class CAnadirBD : public QDialog {
    Q_OBJECT
public:
    CAnadirBD(CFrenteDialogos& frente, QWidget* padre);

    // The texts as typed (no trimming). Meaningful after the dialog accepted.
    std::string Nombre() const;
    std::string Sigma() const;

private:
    void Aceptar();

    CFrenteDialogos& frente_;
    QLineEdit* nombre_;
    QLineEdit* sigma_;
};
