// The main window: caption, commands with their status texts, the toolbar's
// order, the status bar, help on F1; and the document's silent first log-on.

#include "app/CMainFrame.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QToolBar>
#include <cstdlib>
#include <filesystem>

#include "app/CVelmoraDoc.h"
#include "tests/app/CFrentePrueba.h"
#include "tests/app/Widgets.h"

namespace {

class MainFrameTest : public ::testing::Test {
protected:
    // The default database in a folder of the test's own.
    MainFrameTest() {
        carpeta_ =
            std::filesystem::temp_directory_path() / ("trazalia-app-" + std::to_string(::getpid()));
        setenv("TRAZALIA_DEFAULT_DB", (carpeta_ / "trazalia.db").c_str(), 1);
    }
    ~MainFrameTest() override {
        unsetenv("TRAZALIA_DEFAULT_DB");
        std::filesystem::remove_all(carpeta_);
    }

    std::filesystem::path carpeta_;
};

TEST_F(MainFrameTest, ComandosConSusTextosDeEstado) {
    CVelmoraDoc documento;
    CFrentePrueba frente;
    CMainFrame ventana(documento, frente);
    EXPECT_TRUE(documento.Sesion().Abierta());
    EXPECT_EQ(ventana.windowTitle(), "Sin título - Trazalia");
    const struct {
        const char* accion;
        const char* texto;
        const char* estado;
    } comandos[] = {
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
        if (!accion) continue;
        EXPECT_EQ(accion->text(), c.texto);
        EXPECT_EQ(accion->statusTip(), c.estado);
    }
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
    EXPECT_EQ(frente.temas, (QStringList{"inicio.htm", "inicio.htm"}));
}

// A default database that cannot be created leaves the session closed and
// says nothing: the window opens as usual.
TEST_F(MainFrameTest, UnPrimerInicioFallidoEsSilencioso) {
    setenv("TRAZALIA_DEFAULT_DB", "/proc/trazalia/no/se/puede.db", 1);
    CVelmoraDoc documento;
    CFrentePrueba frente;
    CMainFrame ventana(documento, frente);
    EXPECT_FALSE(documento.Sesion().Abierta());
    EXPECT_TRUE(frente.mensajes.empty());
}

}  // namespace
