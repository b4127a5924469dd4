#pragma once
// The push buttons of the dialogs with fixed geometry.

#include <QString>

class QPushButton;
class QWidget;

// A push button that Enter never presses unless it is the default.
QPushButton* CrearBoton(const QString& texto, const char* nombre, QWidget* padre);
