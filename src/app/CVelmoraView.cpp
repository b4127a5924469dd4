/*
 * Covers its whole rectangle at every paint, so Qt need not erase it first.
 */
#include "app/CVelmoraView.h"

#include <QPainter>

#include "app/FondoVista.h"

CVelmoraView::CVelmoraView(QWidget* padre) : QWidget(padre) {
    setObjectName("vista");
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CVelmoraView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    DibujarFondo(p, rect());
}
