/*
 * Checks how CarpetaDe and FicheroDe split a path at its last slash. The folder comes back without
 * that slash, the file keeps its extension, and a bare name such as "sola.bmp" has an empty
 * folder.
 */
#include "analysis/RutaFichero.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CasoRuta {
    std::string ruta, carpeta, fichero;
};

class RutaFicheroTest : public ::testing::TestWithParam<CasoRuta> {};

TEST_P(RutaFicheroTest, PartesDeLaRuta) {
    const auto& c = GetParam();
    EXPECT_EQ(CarpetaDe(c.ruta), c.carpeta);
    EXPECT_EQ(FicheroDe(c.ruta), c.fichero);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RutaFicheroTest,
    ::testing::Values(CasoRuta{"/datos/pez.bmp", "/datos", "pez.bmp"},
                      CasoRuta{"/d/hoja.jpeg", "/d", "hoja.jpeg"}, CasoRuta{"/d/a.b", "/d", "a.b"},
                      CasoRuta{"/d/.bmp", "/d", ".bmp"}, CasoRuta{"sola.bmp", "", "sola.bmp"},
                      CasoRuta{"/d/dos puntos.x.bmp", "/d", "dos puntos.x.bmp"}));

}  // namespace
