#pragma once
// The status bar's lock-key indicators MAY, NUM and DESP: each shows its
// text while its key is locked, as a desktop status bar does. They are read
// again after every key and whenever the application becomes active (a key
// may have changed in another window). Where the platform cannot tell the
// state, the indicators stay greyed with a tool tip that says so.

#include <QObject>

class QLabel;
class QStatusBar;

class CIndicadoresTeclado : public QObject {
    Q_OBJECT
public:
    // Adds the three indicators to the right of `barra`.
    explicit CIndicadoresTeclado(QStatusBar* barra);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Actualizar();

    QLabel* mayusculas_;
    QLabel* numerico_;
    QLabel* desplazamiento_;
};
