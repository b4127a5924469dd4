/*
 * Wraps a window-modal QProgressDialog as a callable that a batch uses to report its progress and
 * learn whether to go on.
 */
#include "app/collection/CDialogoProgreso.h"

#include <QCoreApplication>

CDialogoProgreso::CDialogoProgreso(QWidget* padre, const QString& texto, int total,
                                   const char* nombre)
    : dialogo_(texto, "&Cancelar", 0, total, padre) {
    dialogo_.setObjectName(nombre);
    dialogo_.setWindowTitle("Trazalia");
    dialogo_.setWindowModality(Qt::WindowModal);
    dialogo_.setMinimumDuration(0);
    // Reaching the total does not close the dialog; it goes away with this object.
    dialogo_.setAutoClose(false);
    dialogo_.setValue(0);
}

bool CDialogoProgreso::operator()(int hechos, int total) {
    dialogo_.setMaximum(total);
    dialogo_.setValue(hechos);
    // Lets a pending click on Cancelar arrive before the flag is read.
    QCoreApplication::processEvents();
    return !dialogo_.wasCanceled();
}
