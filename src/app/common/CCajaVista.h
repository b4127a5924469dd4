#pragma once
// The "view image" group box of the collection browsers: the view pane with
// its two scroll bars below and beside it, and to their right the selector of
// the five views and the zoom. The box loads and shows the view itself; the
// dialog says which image, which views folder and which point to mark. It
// grows with its dialog, and the pane with it.

#include <QGroupBox>
#include <optional>
#include <string>

#include "session/VistaNavegador.h"

class CPanelVista;
class QButtonGroup;
class QComboBox;
class QScrollBar;

class CCajaVista : public QGroupBox {
    Q_OBJECT
public:
    // `nombreMarco` is the pane's frame objectName (empty for none).
    CCajaVista(const QString& titulo, const char* nombreMarco, QWidget* padre);

    // Shows the chosen view of the image with this full path (the
    // placeholder when it is empty or unreadable), with `marca` framed on
    // the contour view and kept in sight: at once when `ahora`.
    void Mostrar(const std::string& imagen, const std::string& dirVistas,
                 std::optional<Pixel> marca, bool ahora);

signals:
    // The user chose another view.
    void Cambiada();

private:
    QScrollBar* CrearBarra(Qt::Orientation orientacion, const char* nombre);
    QLayout* CrearSelector();
    QComboBox* CrearZoom();

    CPanelVista* panel_;
    QScrollBar* barraVertical_;
    QScrollBar* barraHorizontal_;
    QButtonGroup* selector_;
};
