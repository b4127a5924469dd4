#pragma once
// The controls both search dialogs share, built and wired the same way, for
// the dialogs' layouts: the group list with "Todos", the "Opciones " check
// boxes, the start/cancel button with its status line and progress bar, the
// framed picture boxes and the "A&yuda" / "&Cerrar" row.

#include <QString>

class CCuadroImagen;
class CFrenteDialogos;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLayout;
class QProgressBar;
class QPushButton;
class QWidget;

// "Buscar en:" with the group list and "Todos" after it, in one row; ticking
// "Todos" turns the list off.
struct BuscarEnDialogo {
    QComboBox* grupos;
    QCheckBox* todos;
    QLayout* fila;
};
BuscarEnDialogo CrearBuscarEn();

// "Como patrón", "Con rotación" and "Con 1-Mejora" in the group box
// "Opciones ": 0, 0 and 1 when the dialog opens; ticking rotation or
// improvement clears the other, and both may be clear.
struct OpcionesDialogo {
    QGroupBox* caja;
    QCheckBox* patron;
    QCheckBox* rotacion;
    QCheckBox* mejora;
};
OpcionesDialogo CrearOpciones(bool vertical);

// "&Buscar" with the status line (centred, empty) and the progress bar
// (0 to 100, hidden); the dialog lays them out. "&Buscar" is no default
// button: Enter never starts or stops a search behind the user's back.
struct MarchaDialogo {
    QPushButton* boton;
    QLabel* estado;
    QProgressBar* progreso;
};
MarchaDialogo CrearMarcha();

// A picture box in a group box with this title; the box grows with the
// group box.
struct CuadroDialogo {
    QGroupBox* caja;
    CCuadroImagen* cuadro;
};
CuadroDialogo CrearCuadro(const QString& titulo, const char* nombre);

// "A&yuda" (and F1) opening `tema`, and "&Cerrar" at the right. Neither is
// the default button, so Enter closes nothing; Escape and "&Cerrar" reject
// the dialog.
struct BotonesDialogo {
    QPushButton* ayuda;
    QPushButton* cerrar;
    QLayout* fila;
};
BotonesDialogo CrearBotones(QDialog* dialogo, CFrenteDialogos& frente, const QString& tema);
