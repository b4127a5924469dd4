#include "collection/RutaImagen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

struct CasoRuta {
    std::string ruta, carpeta, fichero, base;
};

class RutaImagenTest : public ::testing::TestWithParam<CasoRuta> {};

TEST_P(RutaImagenTest, PartesDeLaRuta) {
    const auto& c = GetParam();
    EXPECT_EQ(CarpetaDe(c.ruta), c.carpeta);
    EXPECT_EQ(FicheroDe(c.ruta), c.fichero);
    EXPECT_EQ(NombreBase(FicheroDe(c.ruta)), c.base);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RutaImagenTest,
    ::testing::Values(CasoRuta{"/datos/pez.bmp", "/datos", "pez.bmp", "pez"},
                      // the extension always loses four characters, whatever its length
                      CasoRuta{"/d/hoja.jpeg", "/d", "hoja.jpeg", "hoja."},
                      CasoRuta{"/d/a.b", "/d", "a.b", ""}, CasoRuta{"/d/.bmp", "/d", ".bmp", ""},
                      CasoRuta{"sola.bmp", "", "sola.bmp", "sola"},
                      CasoRuta{"/d/dos puntos.x.bmp", "/d", "dos puntos.x.bmp", "dos puntos.x"}));

TEST(EliminarVistasTest, BorraLasCuatroVistasYSeSaltaLasQueFaltan) {
    const auto dir = std::filesystem::temp_directory_path() / "trazalia_vistas_test";
    std::filesystem::create_directories(dir);
    for (const char* f : {"pezv2.bmp", "pezv4.bmp", "pezv5.bmp", "pez.bmp", "pezv6.bmp"})
        std::ofstream(dir / f) << "x";
    EliminarVistas(BaseVistas(dir.string(), "pez.bmp"));
    EXPECT_FALSE(std::filesystem::exists(dir / "pezv2.bmp"));
    EXPECT_FALSE(std::filesystem::exists(dir / "pezv4.bmp"));
    EXPECT_FALSE(std::filesystem::exists(dir / "pezv5.bmp"));
    EXPECT_TRUE(std::filesystem::exists(dir / "pez.bmp"));
    EXPECT_TRUE(std::filesystem::exists(dir / "pezv6.bmp"));
    std::filesystem::remove_all(dir);
}

}  // namespace
