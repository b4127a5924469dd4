#pragma once
// Files dragged from a file manager and dropped on a window.

#include <QStringList>

class QDragEnterEvent;
class QDropEvent;
class QMimeData;

// The local files and folders the drag carries, in its order; remote
// addresses are left out.
QStringList FicherosSoltados(const QMimeData* datos);

// The first of them when it is one picture file (by its extension): what a
// search by image takes as its example.
QString ImagenSoltada(const QMimeData* datos);

// A window that takes a picture as its example: the drag is accepted when
// `admitida` (the window may take one now) and it carries one picture file.
void AdmitirImagen(QDragEnterEvent* evento, bool admitida);

// The picture file of the drop, which is then accepted; empty otherwise.
QString TomarImagen(QDropEvent* evento);
