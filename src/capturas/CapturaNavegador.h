#pragma once
// The collection browser as the screenshots show it: an image and one of its
// points selected, on the contour view zoomed in on the point's marker.

class QDialog;

void PrepararNavegador(QDialog& navegador);
