#include "app/collection/ElegirImagenes.h"

#include <QFileDialog>

QStringList ElegirImagenesBmp(QWidget* padre) {
    QFileDialog dialogo(padre, "Abrir");
    dialogo.setObjectName("elegirImagenes");
    dialogo.setFileMode(QFileDialog::ExistingFiles);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setDefaultSuffix("bmp");
    dialogo.setNameFilters({"Imágenes BMP (*.bmp *.BMP)", "Todos los archivos (*)"});
    if (dialogo.exec() != QDialog::Accepted) return {};
    return dialogo.selectedFiles();
}
