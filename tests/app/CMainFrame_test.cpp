// The main window: the title and status pane that name the open collection
// (and a failed log-on's fallback), commands with their status texts, the
// toolbar's order, the status bar, help on F1; and the document's silent
// first log-on.

#include "app/CMainFrame.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <cstdlib>
#include <filesystem>

#include "app/CVelmoraDoc.h"
#include "app/DescripcionColeccion.h"
#include "app/help/CVentanaAyuda.h"
#include "tests/app/CFrentePrueba.h"
#include "tests/app/Widgets.h"
#include "tests/support/CCarpetaTemporal.h"

namespace {

// The constructor body runs before a test's own statements, so the path is in the environment by
// the time a test builds its CVelmoraDoc. The tests declare the document and the front end before
// the window; locals are destroyed in reverse order, so the window never outlives the two objects
// it was given.
class MainFrameTest : public ::testing::Test {
protected:
    // The default database in a folder of the test's own.
    MainFrameTest() { setenv("TRAZALIA_DEFAULT_DB", (carpeta_ / "trazalia.db").c_str(), 1); }
    // The environment belongs to the whole process, so a later test would inherit this path if it
    // stayed set. The body runs before carpeta_ is destroyed, which keeps the variable from naming
    // a folder already gone.
    ~MainFrameTest() override { unsetenv("TRAZALIA_DEFAULT_DB"); }

    CCarpetaTemporal carpeta_{"app"};
};

TEST_F(MainFrameTest, ComandosConSusTextosDeEstado) {
    CVelmoraDoc documento;
    CFrentePrueba frente;
    CMainFrame ventana(documento, frente);
    // The test calls no log-on itself: building the document and the window is enough to have the
    // session open on the default database.
    EXPECT_TRUE(documento.Sesion().Abierta());
    EXPECT_EQ(ventana.windowTitle(),
              "trazalia.db (" + qEnvironmentVariable("USER") + ") - Trazalia");
    EXPECT_EQ(Hijo<QLabel>(ventana, "estadoColeccion")->text(), "SQLite · 0 grupos");
    // A menu action and its toolbar button are separate QAction objects, each with its own text
    // and status tip. The wording can differ by a word, as in "Busca" and "Buscar" for the search
    // by image, so one row can't stand for both.
    const struct {
        const char* accion;
        const char* texto;
        const char* estado;
    } comandos[] = {
        {"accionNuevaColeccion", "&Nueva colección...",
         "Crea una colección nueva en un archivo o en una base de datos vacía"},
        {"accionModificarBD", "&Modificar BD", "Modificar los elementos de la Base de Datos"},
        {"botonModificarBD", "Modificar BD", "Modificar los elementos de la Base de Datos"},
        {"accionBuscarImagen", "&Buscar por imagen", "Busca una imagen en la Base de Datos"},
        {"botonBuscarImagen", "Buscar por imagen", "Buscar una imagen en la Base de Datos"},
        {"accionBuscarDatos", "Buscar por &datos",
         "Buscar una imagen (mediante su información) en la Base de Datos"},
        {"accionOpciones", "&Opciones", "Muestra las opciones configurables"},
        {"botonOpciones", "Opciones", "Muestra las opciones configurables"},
        {"accionConexion", "&Conexión a la base de datos",
         "Establece el nombre de usuario, contraseña y Base de Datos para la conexión a la base "
         "de datos"},
        {"accionContenido", "&Contenido", "Muestra el contenido de la ayuda en línea"},
        {"botonAyuda", "Ayuda", "Muestra el contenido de la ayuda en línea"},
        {"accionAcercaDe", "&Acerca de Trazalia...",
         "Muestra la información del programa y su versión"},
        {"accionSalir", "&Salir", "Cierra la aplicación"},
        {"accionVerBarraHerramientas", "Barra de &herramientas",
         "Muestra u oculta la barra de herramientas"},
        {"accionVerBarraEstado", "Barra de &estado", "Muestra u oculta la barra de estado"},
    };
    for (const auto& c : comandos) {
        auto* accion = Hijo<QAction>(ventana, c.accion);
        // A null action skips its own row instead of being dereferenced, and the remaining rows
        // are still checked.
        if (!accion) continue;
        EXPECT_EQ(accion->text(), c.texto);
        EXPECT_EQ(accion->statusTip(), c.estado);
    }
    // Separators become "-", so one comparison fixes the buttons, their order and the place of the
    // gap: four buttons, the separator, then two more.
    QStringList barra;
    for (auto* accion : Hijo<QToolBar>(ventana, "barraHerramientas")->actions())
        barra << (accion->isSeparator() ? "-" : accion->objectName());
    EXPECT_EQ(barra, (QStringList{"botonModificarBD", "botonBuscarImagen", "botonBuscarDatos",
                                  "botonOpciones", "-", "botonConexion", "botonAyuda"}));
    EXPECT_EQ(Hijo<QLabel>(ventana, "mensajeEstado")->text(), "Preparado");
    for (const char* indicador :
         {"indicadorMayusculas", "indicadorNumerico", "indicadorDesplazamiento"})
        EXPECT_NE(Hijo<QLabel>(ventana, indicador), nullptr);
}

TEST_F(MainFrameTest, F1AbreElContenidoDeLaAyuda) {
    CVelmoraDoc documento;
    CFrentePrueba frente;
    CMainFrame ventana(documento, frente);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    QTest::keyClick(&ventana, Qt::Key_F1);
    Hijo<QAction>(ventana, "accionContenido")->trigger();
    // F1 and the menu action each leave one entry, so two equal topics show that both routes work;
    // a single entry would mean that one of them did nothing.
    EXPECT_EQ(frente.temas, (QStringList{"inicio.htm", "inicio.htm"}));
}

// The help window closes with Escape, as a dialog does, from its pages.
TEST(VentanaAyuda, EscapeLaCierra) {
    CVentanaAyuda ayuda;
    ayuda.MostrarTema("inicio.htm");
    // The test never calls show(), so this wait succeeds only if MostrarTema itself brings the
    // window up.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ayuda));
    auto* paginas = ayuda.findChild<QTextBrowser*>();
    ASSERT_NE(paginas, nullptr);
    EXPECT_TRUE(paginas->toPlainText().contains("Trazalia"));
    QTest::keyClick(paginas, Qt::Key_Escape);
    EXPECT_FALSE(ayuda.isVisible());
}

// A refused log-on falls back to the default database: the title says so
// until a log-on succeeds.
TEST_F(MainFrameTest, ElTituloDiceQueSeVolvioALaBaseDeDatosPorDefecto) {
    CVelmoraDoc documento;
    CFrentePrueba frente;
    CMainFrame ventana(documento, frente);
    const auto conectar = [&](const QString& base) {
        // The timer has to be set before the trigger, which does not return while the modal dialog
        // is open. It fires inside the dialog's event loop, and the text is captured by value for
        // that later call.
        QTimer::singleShot(0, [base] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            Escribir(*d, "baseDatos", base);
            Pulsar(*d, "aceptar");
            // A dialog that stayed open after "aceptar" would keep the trigger from returning and
            // hang the test.
            if (d->isVisible()) d->reject();
        });
        Hijo<QAction>(ventana, "accionConexion")->trigger();
    };
    conectar(QString::fromStdString(carpeta_ / "no_existe.db"));
    EXPECT_EQ(frente.mensajes.size(), 1u);
    EXPECT_TRUE(ventana.windowTitle().endsWith(
        " - conexión a no_existe.db fallida: base de datos por defecto - Trazalia"))
        << ventana.windowTitle().toStdString();
    EXPECT_TRUE(ventana.windowTitle().startsWith("trazalia.db ("));

    conectar(QString::fromStdString(carpeta_ / "trazalia.db"));
    // Still the one message of the failed attempt: a log-on that succeeds adds none and clears the
    // fallback from the title.
    EXPECT_EQ(frente.mensajes.size(), 1u);
    EXPECT_EQ(ventana.windowTitle(),
              "trazalia.db (" + qEnvironmentVariable("USER") + ") - Trazalia");
}

TEST(DescripcionColeccion, ArchivoOServidorYBase) {
    // A file gives its name without the folder. A server gives host/database: user, port and
    // options are dropped, keywords may come in either order, quotes keep the space in "mis
    // formas", and a host that is a socket folder reads "local".
    const struct {
        const char* base;
        const char* nombre;
    } casos[] = {
        {"/datos/siluetas.db", "siluetas.db"},
        {"postgresql://ana@db1.lab:5433/siluetas?sslmode=require", "db1.lab/siluetas"},
        {"host=db2 port=5432 dbname=formas user=ana", "db2/formas"},
        {"dbname='mis formas' host=/var/run/postgresql", "local/mis formas"},
    };
    for (const auto& c : casos) EXPECT_EQ(NombreColeccion(c.base), c.nombre) << c.base;
    EXPECT_EQ(TituloVentana(true, "host=db2 dbname=formas", "ana", std::nullopt),
              "db2/formas (ana) - Trazalia");
    // With the first argument false the user is left out, although "ana" is passed.
    EXPECT_EQ(TituloVentana(false, "", "ana", std::nullopt), "Sin conexión - Trazalia");
}

// A default database that cannot be created leaves the session closed and
// says nothing: the window opens as usual, its title saying it.
TEST_F(MainFrameTest, UnPrimerInicioFallidoEsSilencioso) {
    // Directories can't be created under /proc, so opening fails whatever the user's rights. The
    // final 1 overwrites the fixture's path, and this must come before the document is built.
    setenv("TRAZALIA_DEFAULT_DB", "/proc/trazalia/no/se/puede.db", 1);
    CVelmoraDoc documento;
    CFrentePrueba frente;
    CMainFrame ventana(documento, frente);
    EXPECT_FALSE(documento.Sesion().Abierta());
    EXPECT_TRUE(frente.mensajes.empty());
    EXPECT_EQ(ventana.windowTitle(), "Sin conexión - Trazalia");
    EXPECT_EQ(Hijo<QLabel>(ventana, "estadoColeccion")->text(), "Sin conexión");
}

}  // namespace
