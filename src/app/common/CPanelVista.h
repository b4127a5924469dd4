#pragma once
// The view pane of the collection browser: a 200 x 152 picture box that
// stretches a picture that fits it to the whole pane and shows a larger one
// at natural size through the window its scroll bars chose. Without a
// picture it shows the placeholder.

#include <QImage>
#include <QWidget>

#include "session/VistaNavegador.h"

class CPanelVista : public QWidget {
    Q_OBJECT
public:
    explicit CPanelVista(QWidget* padre = nullptr);

    // Shows the picture (the placeholder when it is empty) through `ventana`:
    // at once when `ahora`, else at the next paint.
    void Mostrar(const CImagen& imagen, const VentanaVista& ventana, bool ahora);
    bool SinVista() const { return sinVista_; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QImage imagen_;
    VentanaVista ventana_;
    bool sinVista_ = true;
};
