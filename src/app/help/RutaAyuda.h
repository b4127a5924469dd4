#pragma once
// Where the help topics are: the pages installed with the program
// (<prefix>/share/trazalia/Ayuda beside <prefix>/bin), else the copy built
// into the program as a Qt resource, so that a build run in place has help.

#include <QString>
#include <QUrl>

// The folder of the installed pages, or ":/Ayuda" when they are not installed.
QString CarpetaAyuda();

// The address of a topic ("conexion.htm") for the help window.
QUrl UrlTema(const QString& tema);
