#pragma once
// A picture box of the search dialogs: at least 200 x 150 pixels, growing
// with its dialog, that show a picture file (the example, or the compared
// image of a result) fitted to the box with its proportions, the placeholder
// when the file cannot be read, or nothing at all.

#include <QImage>
#include <QString>
#include <QWidget>

class CCuadroImagen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAncho = 200;
    static constexpr int kAlto = 150;

    explicit CCuadroImagen(QWidget* padre = nullptr);

    // Shows the file's picture, the placeholder when it is missing or no
    // picture Qt can read.
    void MostrarFichero(const QString& ruta);
    // Shows nothing.
    void Limpiar();

    // What is shown: empty when nothing, the file's path when it is shown.
    const QString& Fichero() const { return fichero_; }
    bool SinVista() const { return sinVista_; }

    QSize sizeHint() const override { return {kAncho, kAlto}; }
    QSize minimumSizeHint() const override { return {kAncho, kAlto}; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QImage imagen_;
    QString fichero_;
    bool sinVista_ = false;
};
