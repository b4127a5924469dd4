#pragma once
// The About box: icon, product name and version, credits.

#include <QDialog>

class CAcercaDe : public QDialog {
    Q_OBJECT
public:
    explicit CAcercaDe(QWidget* padre);
};
