/*
 * Checks how a model takes its points, numbered from 1, and which ones it validates: typed values
 * are checked one point at a time, while values from an analysed image are accepted as they are.
 */
#include "search/CModelo.h"

#include <gtest/gtest.h>

namespace {

TEST(CModelo, UnPuntoTecleadoDaSuDistanciaALasDos) {
    const CModelo modelo = CModelo::DesdeConsulta({{40, 0, 30}, {25, 1, 45}});
    ASSERT_EQ(modelo.NumPuntos(), 2);
    EXPECT_TRUE(modelo.Tecleado());
    EXPECT_EQ(modelo.Punto(2).curvatura, 25);
    EXPECT_EQ(modelo.Punto(2).distanciaReal, 45);
    EXPECT_EQ(CModelo::DesdeConsulta({}).NumPuntos(), 0);
}

TEST(CModelo, ComprobarDiceElPrimerValorQueFalla) {
    // Curvature is checked first, then distance, then sign. Point 2 is wrong in all three and
    // reports its curvature; point 3 fails on distance 500 under a limit of 100, and only under
    // 50000 gets as far as its sign.
    const CModelo modelo = CModelo::DesdeConsulta(
        {{40, 0, 30}, {101, -1, 500}, {40, -1, 500}, {40, -1, 30}, {-1, 0, 30}});
    EXPECT_EQ(modelo.Comprobar(1, 100, false), FalloValor::Ninguno);
    EXPECT_EQ(modelo.Comprobar(2, 100, false), FalloValor::Curvatura);
    EXPECT_EQ(modelo.Comprobar(3, 100, false), FalloValor::Distancia);
    EXPECT_EQ(modelo.Comprobar(3, 50000, true), FalloValor::Signo);
    EXPECT_EQ(modelo.Comprobar(4, 100, false), FalloValor::Signo);
    EXPECT_EQ(modelo.Comprobar(5, 100, false), FalloValor::Curvatura);
    EXPECT_STREQ(CModelo::MensajeFallo(FalloValor::Signo), "Algún valor de signo no es válido");
    EXPECT_EQ(CModelo::Fallo(FalloValor::Distancia).causa, CausaFallo::Valor);
}

TEST(CModelo, UnModeloAnalizadoNoSeComprueba) {
    const CModelo modelo = CModelo::DesdeValores({{250, 0, -1, -1}});
    EXPECT_EQ(modelo.Comprobar(1, 100, false), FalloValor::Ninguno);
}

}  // namespace
