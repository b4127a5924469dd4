#include "app/common/EdicionNumerica.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

QLineEdit* EdicionNumerica(const char* nombre, int cifras, QWidget* padre) {
    auto* edicion = new QLineEdit(padre);
    edicion->setObjectName(nombre);
    edicion->setMaxLength(cifras);
    edicion->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edicion));
    edicion->setAlignment(Qt::AlignRight);
    // One digit more than it holds, so that the last one typed is never cut.
    edicion->setMinimumWidth(edicion->fontMetrics().horizontalAdvance(QString(cifras + 1, '0')) +
                             16);
    return edicion;
}
