#pragma once
// The main window's background picture, painted at run time so that it fits
// any window size and screen scale: outlines of the sample families with
// their characteristic points, and the product name.

class QPainter;
class QRect;

void DibujarFondo(QPainter& p, const QRect& area);
