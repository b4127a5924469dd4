#pragma once
// The controls both search dialogs share, built and wired the same way: the
// group list with "Todos", the "Opciones " check boxes, the start/cancel button with its status
// line and progress bar, the framed picture boxes and the "A&yuda" / "&Cerrar" pair.

#include <QPoint>
#include <QRect>
#include <QString>

class CCuadroImagen;
class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

// "Buscar en:" with the group list in `lugar` and "Todos" after it; ticking
// "Todos" turns the list off.
struct BuscarEnDialogo {
    QComboBox* grupos;
    QCheckBox* todos;
};
BuscarEnDialogo CrearBuscarEn(QWidget* padre, const QRect& lugar);

// "Como patrón", "Con rotación" and "Con 1-Mejora" in the group box
// "Opciones ": 0, 0 and 1 when the dialog opens; ticking rotation or
// improvement clears the other, and both may be clear.
struct OpcionesDialogo {
    QCheckBox* patron;
    QCheckBox* rotacion;
    QCheckBox* mejora;
};
OpcionesDialogo CrearOpciones(QWidget* padre, const QRect& lugar, bool vertical);

// "&Buscar" with the status line (centred, empty) and the progress bar
// (0 to 100, hidden) beside it, in `lugar`.
struct MarchaDialogo {
    QPushButton* boton;
    QLabel* estado;
    QProgressBar* progreso;
};
MarchaDialogo CrearMarcha(QWidget* padre, const QRect& lugar);

// A picture box with its top-left corner at `posicion`, framed by a group
// box with this title.
CCuadroImagen* CrearCuadro(QWidget* padre, const QString& titulo, QPoint posicion,
                           const char* nombre);

// "A&yuda" and "&Cerrar" ending at the dialog's bottom-right corner, where
// "&Cerrar" is the default button: Enter and Escape close the dialog.
struct BotonesDialogo {
    QPushButton* ayuda;
    QPushButton* cerrar;
};
BotonesDialogo CrearBotones(QDialog* dialogo);
