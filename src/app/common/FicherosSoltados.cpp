/*
 * Narrows dragged data in steps: local paths, then the single picture among them, then the answer
 * to the event. The drag and the drop both go through ImagenSoltada, so they accept the same data.
 */
#include "app/common/FicherosSoltados.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "formatos/ExtensionesImagen.h"

QStringList FicherosSoltados(const QMimeData* datos) {
    QStringList ficheros;
    if (!datos || !datos->hasUrls()) return ficheros;
    for (const QUrl& url : datos->urls())
        if (url.isLocalFile()) ficheros << url.toLocalFile();
    return ficheros;
}

QString ImagenSoltada(const QMimeData* datos) {
    const QStringList ficheros = FicherosSoltados(datos);
    // Two pictures give an empty string just as none does, since nothing here chooses between
    // them.
    if (ficheros.size() != 1) return {};
    const QFileInfo fichero(ficheros.front());
    return fichero.isFile() && TieneExtensionImagen(ficheros.front().toStdString())
               ? ficheros.front()
               : QString();
}

void AdmitirImagen(QDragEnterEvent* evento, bool admitida) {
    if (admitida && !ImagenSoltada(evento->mimeData()).isEmpty()) evento->acceptProposedAction();
}

QString TomarImagen(QDropEvent* evento) {
    const QString ruta = ImagenSoltada(evento->mimeData());
    if (!ruta.isEmpty()) evento->acceptProposedAction();
    return ruta;
}
