#pragma once
// The "view image" group box of the collection browsers: the view pane in a
// sunken frame, its two scroll bars below and beside it, and the selector of
// the five views to their right. The box loads and shows the view itself;
// the dialog says which image, which views folder and which point to mark.

#include <QGroupBox>
#include <optional>
#include <string>

#include "session/VistaNavegador.h"

class CPanelVista;
class QButtonGroup;
class QScrollBar;

class CCajaVista : public QGroupBox {
    Q_OBJECT
public:
    // `origen` is the pane's top-left corner inside the box; `nombreMarco`
    // the frame's objectName (empty for none).
    CCajaVista(const QString& titulo, QPoint origen, const char* nombreMarco, QWidget* padre);

    // Shows the chosen view of the image with this full path (the
    // placeholder when it is empty or unreadable) through the bars' window,
    // with `marca` marked on the contour view: at once when `ahora`.
    void Mostrar(const std::string& imagen, const std::string& dirVistas,
                 std::optional<Pixel> marca, bool ahora);

signals:
    // The user chose another view (ahora false) or moved a bar (ahora true).
    void Cambiada(bool ahora);

private:
    QScrollBar* CrearBarra(Qt::Orientation orientacion, const char* nombre);
    void CrearSelector(QPoint posicion);

    CPanelVista* panel_;
    QScrollBar* barraVertical_;
    QScrollBar* barraHorizontal_;
    QButtonGroup* selector_;
};
