#pragma once
// Trazalia's own icon, drawn rather than shipped: a silhouette with the
// characteristic points of its outline. The window icon and the hicolor
// icons of the installation are painted by the same function.

#include <QImage>

class QPainter;

// Paints the icon into the square (0,0)-(lado,lado). Uses no font, so it
// needs no QGuiApplication.
void DibujarIconoAplicacion(QPainter& p, int lado);

// The icon as an image of lado x lado pixels with a transparent background.
QImage ImagenIconoAplicacion(int lado);
