#pragma once
// The modal progress dialog of a batch over files (registration,
// re-analysis): its bar follows the files done, and its "Cancelar" is seen
// between files, when the batch asks whether to go on.

#include <QProgressDialog>

class CDialogoProgreso {
public:
    CDialogoProgreso(QWidget* padre, const QString& texto, int total, const char* nombre);

    // The batch's progress callback: moves the bar and handles the pending
    // events; false once the user cancelled.
    bool operator()(int hechos, int total);

private:
    QProgressDialog dialogo_;
};
