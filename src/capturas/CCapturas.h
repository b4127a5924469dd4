#pragma once
// Screenshots of the real application for the documentation and for review:
// the main window, each dialog opened through its own command, and the help
// window are saved as PNG files into a folder, and the application ends, with
// status 1 if a window did not open.

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QDialog;
class QWidget;

class CCapturas : public QObject {
    Q_OBJECT
public:
    // `ejemplo` is the picture the search by image loads; `postgresql`, when
    // not empty, a PostgreSQL collection to log on to at the end (the user
    // name and password are the record's), for the title it gives the window.
    CCapturas(QWidget& ventana, const QString& carpeta, const QString& ejemplo,
              const QString& postgresql);

    // Starts once the event loop runs.
    void Empezar();

private:
    struct Paso {
        QString fichero;
        std::function<void()> accion;
    };

    void Siguiente();
    // `preparar` sets the dialog up (selections, options) before the grab.
    void CapturarDialogo(const QString& fichero, const char* accion,
                         std::function<void(QDialog&)> preparar = {});
    // The dialog that the button `boton` of the command's dialog opens.
    void CapturarAnidado(const QString& fichero, const char* accion, const char* boton);
    void CapturarAyuda(const QString& fichero, const QString& tema);
    // The browser maximized on the screen.
    void CapturarMaximizado(const QString& fichero);
    // Logs on to `base` through the log-on dialog.
    void Conectar(const QString& base);
    // The window with its frame and title, as the screen shows it.
    bool GuardarConMarco(QWidget* ventana, const QString& fichero);
    bool Guardar(QWidget* ventana, const QString& fichero);
    void Disparar(const char* accion);

    QWidget& ventana_;
    QString carpeta_;
    QString ejemplo_;
    std::vector<Paso> pasos_;
    std::size_t siguiente_ = 0;
    int fallos_ = 0;
};
