#pragma once
// The view pane of the collection browsers: a picture fitted to the pane
// (keeping its proportions), or zoomed by a whole factor, in which case the
// two scroll bars beside it (hidden while the picture is fitted) move the
// window shown. The selected point is
// framed by a square and the window follows it. Without a picture it shows
// the placeholder.

#include <QImage>
#include <QWidget>
#include <optional>

#include "session/VistaNavegador.h"

class QScrollBar;

class CPanelVista : public QWidget {
    Q_OBJECT
public:
    // `horizontal` and `vertical` are the bars the pane drives; they belong
    // to the caller, which places them.
    CPanelVista(QScrollBar* horizontal, QScrollBar* vertical, QWidget* padre = nullptr);

    // Shows the picture (the placeholder when it is empty), framing `marca`
    // (in the bitmap's own rows, counted from the bottom) and bringing it into
    // the window: at once when `ahora`, else at the next paint.
    void Mostrar(const CImagen& imagen, std::optional<Pixel> marca, bool ahora);
    bool SinVista() const { return sinVista_; }

    // 0 fits the picture to the pane; 1, 2, 4 ... show each pixel as that many.
    void FijarZoom(int factor);
    int Zoom() const { return zoom_; }
    // The window's top-left corner in the picture's pixels, top row 0.
    QPoint Origen() const;
    // The picture's pixels per screen pixel of the pane.
    double Escala() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    // The bars' ranges for the picture at this scale; keeps their positions.
    void AjustarBarras();
    // Scrolls so that the marked point lies in the middle of the pane.
    void SeguirMarca();
    QRectF Destino() const;

    QScrollBar* horizontal_;
    QScrollBar* vertical_;
    QImage imagen_;
    std::optional<QPoint> marca_;  // top-down pixel
    bool sinVista_ = true;
    int zoom_ = 0;
};
