/*
 * Builds a push button owned by `padre`, when given, with auto-default off.
 */
#include "app/common/CrearBoton.h"

#include <QPushButton>

QPushButton* CrearBoton(const QString& texto, const char* nombre, QWidget* padre) {
    auto* boton = new QPushButton(texto, padre);
    boton->setObjectName(nombre);
    boton->setAutoDefault(false);
    return boton;
}
