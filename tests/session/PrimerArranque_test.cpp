// The first start's offer: only a readable collection without any group is
// offered the samples, which are loaded with their views where the
// collection browser looks for them.

#include "session/PrimerArranque.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "collection/Grupos.h"
#include "collection/Imagenes.h"
#include "tests/collection/EntornoColeccion.h"
#include "tests/support/ValorOperacion.h"

namespace {

namespace fs = std::filesystem;

// Runs the first-start offer against a collection in a temporary folder, from the question through
// the loading to the summary. OfrecerEjemplos is asked before and after the collection changes,
// and the result of CargarEjemplosIniciales is handed on to ResumenEjemplos. The location of the
// samples depends on an environment variable, which belongs to the whole process, so the fixture
// sets it for each test and removes it afterwards.
class PrimerArranqueTest : public ColeccionTest {
protected:
    // The samples' folder follows the default database's: keep both here.
    void SetUp() override {
        // The base goes first because it can skip the test, and a skip there only leaves the base
        // method: without the check below, the rest of this one would still run.
        ColeccionTest::SetUp();
        if (IsSkipped()) return;
        setenv("TRAZALIA_DEFAULT_DB", (Carpeta() / "trazalia.db").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("TRAZALIA_DEFAULT_DB");
        ColeccionTest::TearDown();
    }
};

TEST_P(PrimerArranqueTest, SoloUnaColeccionLegibleSinGrupos) {
    EXPECT_TRUE(OfrecerEjemplos(Bd()));
    ASSERT_FALSE(AnadirGrupo(Bd(), "G", "3").has_value());
    EXPECT_FALSE(OfrecerEjemplos(Bd()));
    // With the group gone the collection would be offered the samples again, so the refusal after
    // Close comes from its being unreadable and not from a group left behind.
    ASSERT_FALSE(EliminarGrupo(Bd(), "G").has_value());
    Bd().Close();
    EXPECT_FALSE(OfrecerEjemplos(Bd()));
}

// The views go where the browser looks for them: the settings' folder.
TEST_P(PrimerArranqueTest, CargaLosEjemplosConSusVistasDondeSeMiran) {
    EXPECT_EQ(CarpetaEjemplos(), Carpeta() / "ejemplos");
    const COpciones opciones = OpcionesPrueba(Carpeta() / "vistas", true);
    const auto carga = CargarEjemplosIniciales(Bd(), opciones);
    EXPECT_TRUE(carga.fallos.empty());
    const auto imagenes = Valor(ImagenesDeGrupo(Bd(), kGrupoEjemplos));
    ASSERT_FALSE(imagenes.empty());
    EXPECT_EQ(imagenes.size(), carga.ficheros.size());
    // An image is stored under its file's path; its view is named after the stem plus "v4.bmp", so
    // x.bmp gives xv4.bmp.
    const auto fichero = fs::path(imagenes.front().nombre).stem().string();
    EXPECT_TRUE(fs::exists(Carpeta() / ("vistas/" + fichero + "v4.bmp")));
    // The views must not end up beside the samples when the settings name another folder.
    EXPECT_FALSE(fs::exists(Carpeta() / "ejemplos/Vistas"));
    EXPECT_FALSE(OfrecerEjemplos(Bd()));

    const auto resumen = ResumenEjemplos(Bd(), carga);
    EXPECT_EQ(resumen.icono, IconoMensaje::Informacion);
    EXPECT_NE(resumen.texto.find("«Ejemplos» tiene " + std::to_string(imagenes.size())),
              std::string::npos);
}

TEST(PrimerArranque, PreguntaSiNoYResumenDeFallos) {
    const auto pregunta = PreguntaEjemplos();
    EXPECT_EQ(pregunta.botones, BotonesMensaje::SiNo);
    EXPECT_EQ(pregunta.titulo, "Trazalia");
    CargaEjemplos fallida;
    // One failure is of the analysis and one of the database: the text lists both in order, under
    // a single Stop icon.
    fallida.fallos = {{CausaFallo::Analisis, {"/e/a.bmp: uno"}},
                      {CausaFallo::BaseDeDatos, {"/e/b.bmp: otro"}}};
    // This database is never opened, so the summary of a failed load has to be built from the
    // failures alone.
    ODatabase cerrada;
    const auto resumen = ResumenEjemplos(cerrada, fallida);
    EXPECT_EQ(resumen.icono, IconoMensaje::Stop);
    EXPECT_EQ(
        resumen.texto,
        "No se ha podido cargar toda la colección de ejemplo:\n/e/a.bmp: uno\n/e/b.bmp: otro");
}

TRAZALIA_EN_CADA_BACKEND(PrimerArranqueTest);

}  // namespace
