#pragma once
// Files dragged from a file manager and dropped on a window.

#include <QStringList>

class QMimeData;

// The local files and folders the drag carries, in its order; remote
// addresses are left out.
QStringList FicherosSoltados(const QMimeData* datos);

// The first of them when it is one picture file (by its extension): what a
// search by image takes as its example.
QString ImagenSoltada(const QMimeData* datos);
