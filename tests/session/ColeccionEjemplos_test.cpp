// The sample collection loads once: a second load registers nothing new and
// reports no failure.

#include "session/ColeccionEjemplos.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "collection/Grupos.h"
#include "collection/Imagenes.h"
#include "db/ODatabase.h"
#include "tests/collection/EntornoColeccion.h"
#include "tests/support/ValorOperacion.h"

namespace {

class ColeccionEjemplosTest : public ColeccionTest {};

TEST_P(ColeccionEjemplosTest, SeCargaUnaVez) {
    // The false turns the views off, which the last check of this test relies on.
    const auto opciones = OpcionesPrueba(Carpeta() / "vistas", false);
    const auto primera = CargarEjemplos(Bd(), opciones, Carpeta() / "ejemplos");
    EXPECT_TRUE(primera.fallos.empty());
    const auto imagenes = Valor(ImagenesDeGrupo(Bd(), kGrupoEjemplos));
    // Each file of the first load must have become one image of the group, so this count is the
    // baseline for the second load.
    EXPECT_EQ(imagenes.size(), primera.ficheros.size());
    EXPECT_GE(imagenes.size(), 30u);
    EXPECT_EQ(SigmaComoTexto(Valor(LeerSigma(Bd(), kGrupoEjemplos))), "2.00");

    const auto segunda = CargarEjemplos(Bd(), opciones, Carpeta() / "ejemplos");
    EXPECT_TRUE(segunda.fallos.empty());
    // An image registered again under another entry would raise this count even if no failure were
    // reported.
    EXPECT_EQ(Valor(ImagenesDeGrupo(Bd(), kGrupoEjemplos)).size(), imagenes.size());
    // Without views, no views folder is made.
    EXPECT_FALSE(std::filesystem::exists(Carpeta() / "vistas"));
}

// The database is not open either, yet the single failure expected names the folder and has a
// cause other than the database. Folders cannot be created under /proc, even by root.
TEST(ColeccionEjemplos, UnaCarpetaQueNoSePuedeEscribirSeDice) {
    ODatabase sinAbrir;
    const auto fallos = CargarEjemplos(sinAbrir, COpciones{}, "/proc/no/se/puede").fallos;
    ASSERT_EQ(fallos.size(), 1u);
    EXPECT_EQ(fallos[0].causa, CausaFallo::Otra);
    EXPECT_NE(fallos[0].mensaje.texto.find("/proc/no/se/puede"), std::string::npos);
}

TRAZALIA_EN_CADA_BACKEND(ColeccionEjemplosTest);

}  // namespace
