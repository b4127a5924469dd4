/*
 * Plays a list of steps on timers, most of which open a window of the running application through
 * a QAction found by object name, save its picture and close it again. A modal dialog holds up the
 * call that opened it, so each grab is scheduled before the command is triggered. A failed grab
 * adds to fallos_ instead of ending the run, and Siguiente turns that count into the exit status
 * after the last step.
 */
#include "capturas/CCapturas.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "app/help/CVentanaAyuda.h"
#include "capturas/CapturaNavegador.h"
#include "capturas/CapturasBusqueda.h"

namespace {

// Time for a window to be laid out and painted before it is grabbed.
constexpr int kEsperaMs = 500;

}  // namespace

// The main window is the parent, so the pending timers go when it does, and the steps may capture
// this.
CCapturas::CCapturas(QWidget& ventana, const QString& carpeta, const QString& ejemplo,
                     const QString& postgresql)
    : QObject(&ventana), ventana_(ventana), carpeta_(carpeta), ejemplo_(ejemplo) {
    pasos_ = {
        {"ventana_principal.png", [this] { Guardar(&ventana_, "ventana_principal.png"); }},
        {"configuracion.png", [this] { CapturarDialogo("configuracion.png", "accionOpciones"); }},
        {"conexion.png", [this] { CapturarDialogo("conexion.png", "accionConexion"); }},
        {"acerca_de.png", [this] { CapturarDialogo("acerca_de.png", "accionAcercaDe"); }},
        {"modificar_bd.png",
         [this] { CapturarDialogo("modificar_bd.png", "accionModificarBD", PrepararNavegador); }},
        {"modificar_bd_maximizado.png",
         [this] { CapturarMaximizado("modificar_bd_maximizado.png"); }},
        {"anadir_grupo.png",
         [this] { CapturarAnidado("anadir_grupo.png", "accionModificarBD", "anadirGrupo"); }},
        {"ayuda_inicio.png", [this] { CapturarAyuda("ayuda_inicio.png", "inicio.htm"); }},
        {"ayuda_configuracion.png",
         [this] { CapturarAyuda("ayuda_configuracion.png", "configuracion.htm"); }},
        {"busqueda_imagen.png",
         [this] {
             // Guardar is handed over as a callback, so these pictures use the same folder and the
             // same failure count.
             CapturarBusquedaImagen(ventana_, ejemplo_,
                                    [this](QWidget* v, const QString& f) { return Guardar(v, f); });
         }},
        {"busqueda_datos.png",
         [this] {
             CapturarBusquedaDatos(ventana_,
                                   [this](QWidget* v, const QString& f) { return Guardar(v, f); });
         }},
    };
    if (postgresql.isEmpty()) return;
    // This step saves no picture, hence the empty name. It has to come just before the window's
    // picture, which shows the title after the log-on.
    pasos_.push_back({"", [this, postgresql] { Conectar(postgresql); }});
    pasos_.push_back({"ventana_postgresql.png",
                      [this] { GuardarConMarco(&ventana_, "ventana_postgresql.png"); }});
}

void CCapturas::Empezar() { QTimer::singleShot(kEsperaMs, this, &CCapturas::Siguiente); }

void CCapturas::Siguiente() {
    if (siguiente_ == pasos_.size()) {
        QApplication::exit(fallos_ == 0 ? 0 : 1);
        return;
    }
    // The index moves on before the step runs. The next timer is set only when the step returns,
    // that is, after its modal dialog has closed, so two dialogs of different steps are not open
    // together.
    pasos_[siguiente_++].accion();
    QTimer::singleShot(kEsperaMs, this, &CCapturas::Siguiente);
}

// The command runs its modal dialog; the timer grabs and closes it from
// inside the dialog's own event loop.
void CCapturas::CapturarDialogo(const QString& fichero, const char* accion,
                                std::function<void(QDialog&)> preparar) {
    // The file name and the preparation are captured as copies, because the timer can outlast this
    // call: with a null command nothing blocks and the function returns at once.
    QTimer::singleShot(kEsperaMs, this, [this, fichero, preparar] {
        // With dialogs nested, this is the innermost one, which lets the same code serve
        // CapturarAnidado.
        auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialogo && preparar) preparar(*dialogo);
        // Guardar returns false for a null window, so reject() is reached only with a dialog.
        if (Guardar(dialogo, fichero)) dialogo->reject();
    });
    Disparar(accion);
}

// The button runs the inner dialog's loop inside the outer one's; both close
// after the grab.
void CCapturas::CapturarAnidado(const QString& fichero, const char* accion, const char* boton) {
    QTimer::singleShot(kEsperaMs, this, [this, fichero, boton] {
        auto* exterior = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        auto* pulsar = exterior ? exterior->findChild<QAbstractButton*>(boton) : nullptr;
        // Without the button the picture counts as failed, and the outer dialog is closed so that
        // the run can go on.
        if (!pulsar) {
            Guardar(nullptr, fichero);
            if (exterior) exterior->reject();
            return;
        }
        CapturarDialogo(fichero, nullptr);  // grabs the inner dialog once it runs
        // Returns only once the inner dialog has closed, so the timer that closes it must already
        // be set. After that the outer one can go.
        pulsar->click();
        exterior->reject();
    });
    Disparar(accion);
}

void CCapturas::CapturarMaximizado(const QString& fichero) {
    QTimer::singleShot(kEsperaMs, this, [this, fichero] {
        auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialogo) return (void)Guardar(nullptr, fichero);
        PrepararNavegador(*dialogo);
        dialogo->setWindowState(Qt::WindowMaximized);
        // The window manager resizes it; then the lists are filled anew.
        QTimer::singleShot(2 * kEsperaMs, this, [this, dialogo, fichero] {
            PrepararNavegador(*dialogo);
            // One more wait lets the refilled lists be painted. Counted from the command, the grab
            // comes after 500 + 1000 + 500 = 2000 ms.
            QTimer::singleShot(kEsperaMs, this, [this, dialogo, fichero] {
                if (GuardarConMarco(dialogo, fichero)) dialogo->reject();
            });
        });
    });
    Disparar("accionModificarBD");
}

void CCapturas::Conectar(const QString& base) {
    QTimer::singleShot(kEsperaMs, this, [this, base] {
        auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        auto* campo = dialogo ? dialogo->findChild<QLineEdit*>("baseDatos") : nullptr;
        auto* aceptar = dialogo ? dialogo->findChild<QAbstractButton*>("aceptar") : nullptr;
        if (!campo || !aceptar) return (void)Guardar(nullptr, "conexion a PostgreSQL");
        campo->setText(base);
        aceptar->click();
        // An accepted dialog is hidden by the time click() returns. One still visible did not log
        // on, so it counts as a failure and is closed.
        if (dialogo->isVisible()) {
            Guardar(nullptr, "conexion a PostgreSQL");
            dialogo->reject();
        }
    });
    Disparar("accionConexion");
}

// The screen's pixels where the window and its frame are: a grab of the
// widget itself has no title bar.
bool CCapturas::GuardarConMarco(QWidget* ventana, const QString& fichero) {
    // Failures go through Guardar with a null window, which keeps the message and the count in one
    // place.
    if (!ventana || !ventana->isVisible()) return Guardar(nullptr, fichero);
    // The frame's rectangle includes the title bar. The pixels come from the screen, so anything
    // lying over the window ends up in the picture too.
    const QRect marco = ventana->frameGeometry();
    const QPixmap pantalla =
        ventana->screen()->grabWindow(0, marco.x(), marco.y(), marco.width(), marco.height());
    const QString ruta = carpeta_ + "/" + fichero;
    if (pantalla.isNull() || !pantalla.save(ruta)) return Guardar(nullptr, fichero);
    std::printf("%s\n", qPrintable(ruta));
    return true;
}

void CCapturas::CapturarAyuda(const QString& fichero, const QString& tema) {
    // The help window does not hold up this call, so it is looked up among the top-level windows
    // right after the command. If none is found, the null pointer reaches Guardar and counts as a
    // failure.
    Disparar("accionContenido");
    CVentanaAyuda* ayuda = nullptr;
    for (auto* ventana : QApplication::topLevelWidgets())
        if (auto* encontrada = qobject_cast<CVentanaAyuda*>(ventana)) ayuda = encontrada;
    if (ayuda) ayuda->MostrarTema(tema);
    // Half the usual wait, 250 ms, so the grab is due before the next step starts at 500 ms.
    QTimer::singleShot(kEsperaMs / 2, this, [this, ayuda, fichero] { Guardar(ayuda, fichero); });
}

void CCapturas::Disparar(const char* accion) {
    // CapturarAnidado passes no command, since its button opens the inner dialog.
    if (!accion) return;
    if (auto* comando = ventana_.findChild<QAction*>(accion)) comando->trigger();
}

bool CCapturas::Guardar(QWidget* ventana, const QString& fichero) {
    const QString ruta = carpeta_ + "/" + fichero;
    // The tests run in this order so that a null window is never used. The file's ending selects
    // the format, and the folder must already exist, because save() does not create it.
    if (!ventana || !ventana->isVisible() || !ventana->grab().save(ruta)) {
        std::fprintf(stderr, "No se pudo capturar %s\n", qPrintable(fichero));
        ++fallos_;
        return false;
    }
    std::printf("%s\n", qPrintable(ruta));
    return true;
}
