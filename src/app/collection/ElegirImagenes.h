#pragma once
// Choosing the image files to register: the maintenance dialog asks through
// this function, which the application answers with the file dialog and a
// test with the files it prepared.

#include <QStringList>
#include <functional>

class QWidget;

// The chosen files; empty when the user cancelled.
using SelectorImagenes = std::function<QStringList(QWidget* padre)>;

// The open-file dialog for one or several picture files of the supported formats.
QStringList ElegirImagenesDisco(QWidget* padre);
