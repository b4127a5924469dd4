/*
 * Asks for picture files with Qt's file dialog, offering the supported formats first and all files
 * second.
 */
#include "app/collection/ElegirImagenes.h"

#include <QFileDialog>

#include "formatos/ExtensionesImagen.h"

QStringList ElegirImagenesDisco(QWidget* padre) {
    QFileDialog dialogo(padre, "Abrir");
    dialogo.setObjectName("elegirImagenes");
    dialogo.setFileMode(QFileDialog::ExistingFiles);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setNameFilters({kFiltroImagenes, "Todos los archivos (*)"});
    // An empty list is how callers recognise a cancelled choice.
    if (dialogo.exec() != QDialog::Accepted) return {};
    return dialogo.selectedFiles();
}
