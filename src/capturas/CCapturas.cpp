#include "capturas/CCapturas.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPixmap>
#include <QTimer>
#include <cstdio>

#include "app/help/CVentanaAyuda.h"
#include "capturas/CapturaNavegador.h"
#include "capturas/CapturasBusqueda.h"

namespace {

// Time for a window to be laid out and painted before it is grabbed.
constexpr int kEsperaMs = 500;

}  // namespace

CCapturas::CCapturas(QWidget& ventana, const QString& carpeta, const QString& ejemplo)
    : QObject(&ventana), ventana_(ventana), carpeta_(carpeta), ejemplo_(ejemplo) {
    pasos_ = {
        {"ventana_principal.png", [this] { Guardar(&ventana_, "ventana_principal.png"); }},
        {"configuracion.png", [this] { CapturarDialogo("configuracion.png", "accionOpciones"); }},
        {"conexion.png", [this] { CapturarDialogo("conexion.png", "accionConexion"); }},
        {"acerca_de.png", [this] { CapturarDialogo("acerca_de.png", "accionAcercaDe"); }},
        {"modificar_bd.png",
         [this] { CapturarDialogo("modificar_bd.png", "accionModificarBD", PrepararNavegador); }},
        {"anadir_grupo.png",
         [this] { CapturarAnidado("anadir_grupo.png", "accionModificarBD", "anadirGrupo"); }},
        {"ayuda_inicio.png", [this] { CapturarAyuda("ayuda_inicio.png", "inicio.htm"); }},
        {"ayuda_configuracion.png",
         [this] { CapturarAyuda("ayuda_configuracion.png", "configuracion.htm"); }},
        {"busqueda_imagen.png",
         [this] {
             CapturarBusquedaImagen(ventana_, ejemplo_,
                                    [this](QWidget* v, const QString& f) { return Guardar(v, f); });
         }},
        {"busqueda_datos.png",
         [this] {
             CapturarBusquedaDatos(ventana_,
                                   [this](QWidget* v, const QString& f) { return Guardar(v, f); });
         }},
    };
}

void CCapturas::Empezar() { QTimer::singleShot(kEsperaMs, this, &CCapturas::Siguiente); }

void CCapturas::Siguiente() {
    if (siguiente_ == pasos_.size()) {
        QApplication::exit(fallos_ == 0 ? 0 : 1);
        return;
    }
    pasos_[siguiente_++].accion();
    QTimer::singleShot(kEsperaMs, this, &CCapturas::Siguiente);
}

// The command runs its modal dialog; the timer grabs and closes it from
// inside the dialog's own event loop.
void CCapturas::CapturarDialogo(const QString& fichero, const char* accion,
                                std::function<void(QDialog&)> preparar) {
    QTimer::singleShot(kEsperaMs, this, [this, fichero, preparar] {
        auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialogo && preparar) preparar(*dialogo);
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
        if (!pulsar) {
            Guardar(nullptr, fichero);
            if (exterior) exterior->reject();
            return;
        }
        CapturarDialogo(fichero, nullptr);  // grabs the inner dialog once it runs
        pulsar->click();
        exterior->reject();
    });
    Disparar(accion);
}

void CCapturas::CapturarAyuda(const QString& fichero, const QString& tema) {
    Disparar("accionContenido");
    CVentanaAyuda* ayuda = nullptr;
    for (auto* ventana : QApplication::topLevelWidgets())
        if (auto* encontrada = qobject_cast<CVentanaAyuda*>(ventana)) ayuda = encontrada;
    if (ayuda) ayuda->MostrarTema(tema);
    QTimer::singleShot(kEsperaMs / 2, this, [this, ayuda, fichero] { Guardar(ayuda, fichero); });
}

void CCapturas::Disparar(const char* accion) {
    if (!accion) return;
    if (auto* comando = ventana_.findChild<QAction*>(accion)) comando->trigger();
}

bool CCapturas::Guardar(QWidget* ventana, const QString& fichero) {
    const QString ruta = carpeta_ + "/" + fichero;
    if (!ventana || !ventana->isVisible() || !ventana->grab().save(ruta)) {
        std::fprintf(stderr, "No se pudo capturar %s\n", qPrintable(fichero));
        ++fallos_;
        return false;
    }
    std::printf("%s\n", qPrintable(ruta));
    return true;
}
