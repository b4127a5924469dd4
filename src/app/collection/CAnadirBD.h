#pragma once
// The add-group dialog: a group name and its sigma, checked when the user
// accepts; the dialog closes only with values that pass the checks, and a
// refused value gets the focus, selected, so that nothing typed is lost. The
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
    // The field the first failing check is about.
    QLineEdit* CampoEquivocado() const;

    CFrenteDialogos& frente_;
    QLineEdit* nombre_;
    QLineEdit* sigma_;
};
