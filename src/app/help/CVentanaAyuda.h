#pragma once
// The help window: the topic pages in a browser that follows the links
// between them, with back, forward and contents; Escape closes it. One
// window for the run, its size remembered per user.

#include <QWidget>

class QTextBrowser;

class CVentanaAyuda : public QWidget {
    Q_OBJECT
public:
    explicit CVentanaAyuda(QWidget* padre = nullptr);

    // Shows the topic ("conexion.htm") and brings the window to the front.
    void MostrarTema(const QString& tema);

private:
    void CrearBarra();

    QTextBrowser* paginas_;
};
