#pragma once
// The placeholder of a view pane when the picture or view bitmap is missing:
// drawn by the program at the pane's size, so that no file has to be found.

#include <QImage>
#include <QSize>

QImage ImagenSinVista(QSize tamano);
