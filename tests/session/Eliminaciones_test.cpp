// Deleting groups and images with the questions and messages of the front
// ends: all or nothing, and a message whenever nothing was deleted.

#include "session/Eliminaciones.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "collection/CRegistro.h"
#include "collection/Grupos.h"
#include "collection/Imagenes.h"
#include "collection/MensajesColeccion.h"
#include "collection/Muestras.h"
#include "session/Comprobaciones.h"
#include "tests/collection/EntornoColeccion.h"
#include "tests/db/support/CFallosInyectados.h"
#include "tests/support/ValorOperacion.h"

namespace {

namespace fs = std::filesystem;

TEST(Confirmaciones, SiNoConElIconoDeInformacionYElNombre) {
    for (const auto& m :
         {ConfirmacionEliminarGrupo("Peces"), ConfirmacionEliminarImagen("/a/b.bmp")}) {
        EXPECT_EQ(m.botones, BotonesMensaje::SiNo);
        EXPECT_EQ(m.icono, IconoMensaje::Informacion);
        EXPECT_EQ(m.titulo, "Trazalia");
        // No is the default button, so pressing Enter without reading does not delete anything.
        EXPECT_TRUE(m.noPorDefecto);
    }
    EXPECT_EQ(ConfirmacionEliminarGrupo("Peces").texto,
              std::string(kMsgConfirmarEliminarGrupo) + "\n\nGrupo: «Peces»");
    EXPECT_EQ(ConfirmacionEliminarImagen("/a/b.bmp").texto,
              std::string(kMsgConfirmarEliminarImagen) + "\n\n/a/b.bmp");
}

class EliminacionesTest : public ColeccionTest {
protected:
    void SetUp() override {
        ColeccionTest::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the
        // lines below would go on to use a database that was not set up.
        if (IsSkipped()) return;
        opciones_ = OpcionesPrueba(Carpeta() / "vistas", true);
        // The views folder has to exist before the image is registered, because the true above
        // asks for views to be written there.
        fs::create_directories(opciones_.dirVistas);
        // The group comes first, as the image is registered into it.
        ASSERT_FALSE(AnadirGrupo(Bd(), "G", "3").has_value());
        ruta_ = GenerarMuestras(Carpeta().Ruta().string(), 1, 96).at(0);
        CRegistro registro(Bd(), opciones_, "G");
        ASSERT_EQ(registro.Registrar(ruta_).estado, EstadoRegistro::Registrada);
    }
    // Looks for one view as a sign of them all. The name drops the four characters of the
    // extension and adds a suffix: "x.bmp" gives "vistas/xv4.bmp".
    bool HayVistas() const {
        const std::string fichero = fs::path(ruta_).filename().string();
        return fs::exists(Carpeta() /
                          ("vistas/" + fichero.substr(0, fichero.size() - 4) + "v4.bmp"));
    }

    COpciones opciones_;
    std::string ruta_;
};

TEST_P(EliminacionesTest, ImagenConSusPuntosYSusVistas) {
    ASSERT_TRUE(HayVistas());
    EXPECT_FALSE(EliminarImagen(Bd(), opciones_.dirVistas, ruta_).has_value());
    EXPECT_FALSE(Valor(ExisteImagen(Bd(), ruta_)));
    EXPECT_TRUE(Valor(PuntosDeImagen(Bd(), ruta_)).empty());
    EXPECT_FALSE(HayVistas());
    // Deleting the same image again is a refusal with its own message, not a database failure, and
    // the cause tells the two apart.
    const auto otra = EliminarImagen(Bd(), opciones_.dirVistas, ruta_);
    ASSERT_TRUE(otra.has_value());
    EXPECT_EQ(otra->mensaje.texto, kMsgImagenInexistente);
    EXPECT_EQ(otra->causa, CausaFallo::Rechazada);
}

// Only the group is named here, yet its image must go with it.
TEST_P(EliminacionesTest, GrupoConTodoLoSuyo) {
    EXPECT_FALSE(EliminarGrupo(Bd(), "G").has_value());
    EXPECT_TRUE(Valor(ListarGrupos(Bd())).empty());
    EXPECT_FALSE(Valor(ExisteImagen(Bd(), ruta_)));
    const auto otra = EliminarGrupo(Bd(), "G");
    ASSERT_TRUE(otra.has_value());
    EXPECT_EQ(otra->mensaje.texto, kMsgGrupoInexistente);
    EXPECT_EQ(ComprobarGrupoExiste(Bd(), "G")->mensaje.texto, kMsgGrupoInexistente);
}

// A database failure after the first DELETE deletes nothing and says so with the database's text.
TEST_P(EliminacionesTest, UnFalloNoBorraNadaYLoDice) {
    // Declared outside the blocks so that the results outlive the injected failures. Each block
    // ends its injection before the next begins, and the checks further down query the database
    // normally.
    std::optional<FalloOperacion> grupo, imagen;
    {
        CFallosInyectados fallos(Bd(), 3, true);
        grupo = EliminarGrupo(Bd(), "G");
    }
    {
        CFallosInyectados fallos(Bd(), 3, true);
        imagen = EliminarImagen(Bd(), opciones_.dirVistas, ruta_);
    }
    ASSERT_TRUE(grupo.has_value());
    ASSERT_TRUE(imagen.has_value());
    // rfind from position 0 finds the text only at the very start, so this tests a prefix and
    // leaves room for the database's own text after it.
    EXPECT_EQ(grupo->mensaje.texto.rfind(kMsgGrupoNoEliminado, 0), 0u) << grupo->mensaje.texto;
    EXPECT_EQ(imagen->mensaje.texto.rfind(kMsgImagenNoEliminada, 0), 0u) << imagen->mensaje.texto;
    EXPECT_EQ(grupo->mensaje.icono, IconoMensaje::Stop);
    EXPECT_EQ(grupo->causa, CausaFallo::BaseDeDatos);
    EXPECT_FALSE(imagen->detalle.empty());
    EXPECT_FALSE(ComprobarGrupoExiste(Bd(), "G").has_value());
    EXPECT_FALSE(Valor(PuntosDeImagen(Bd(), ruta_)).empty());
    // The view files must survive too: they cannot be rolled back like rows, so a failed deletion
    // has to leave them alone.
    EXPECT_TRUE(HayVistas());
    EXPECT_TRUE(std::holds_alternative<std::string>(ImagenRegistrada(Bd(), ruta_)));
}

// The TEST_P cases above run once for each backend through this line; the confirmations test needs
// no database and is a plain TEST.
TRAZALIA_EN_CADA_BACKEND(EliminacionesTest);

}  // namespace
