/*
 * Locates the help pages and turns a topic's file name into a URL, taking the start page as the
 * sign of an installed copy.
 */
#include "app/help/RutaAyuda.h"

#include <QCoreApplication>
#include <QFileInfo>

QString CarpetaAyuda() {
    const QString instalada = QCoreApplication::applicationDirPath() + "/../share/trazalia/Ayuda";
    if (QFileInfo(instalada + "/inicio.htm").isFile())
        return QFileInfo(instalada).canonicalFilePath();
    return ":/Ayuda";
}

QUrl UrlTema(const QString& tema) {
    const QString carpeta = CarpetaAyuda();
    // The resource copy gives `qrc:/Ayuda/inicio.htm`.
    if (carpeta.startsWith(':')) return QUrl("qrc" + carpeta + "/" + tema);
    return QUrl::fromLocalFile(carpeta + "/" + tema);
}
