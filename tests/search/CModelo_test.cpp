#include "search/CModelo.h"

#include <gtest/gtest.h>

#include "search/ValorCelda.h"

namespace {

struct Celda {
    const char* texto;
    int maximo;
    bool valida;
};

class ValorCeldaTest : public testing::TestWithParam<Celda> {};

TEST_P(ValorCeldaTest, DigitosSinCeroInicialDentroDeLosLimites) {
    EXPECT_EQ(ValorCeldaValido(GetParam().texto, 0, GetParam().maximo), GetParam().valida)
        << GetParam().texto;
}

INSTANTIATE_TEST_SUITE_P(Casos, ValorCeldaTest,
                         testing::Values(Celda{"0", 100, true}, Celda{"7", 100, true},
                                         Celda{"100", 100, true}, Celda{"101", 100, false},
                                         Celda{"07", 100, false}, Celda{"05", 100, false},
                                         Celda{"00", 100, false}, Celda{"-3", 100, false},
                                         Celda{"", 100, false}, Celda{" 5", 100, false},
                                         Celda{"5 ", 100, false}, Celda{"1e2", 100, false},
                                         Celda{"50000", 50000, true}, Celda{"50001", 50000, false},
                                         Celda{"99999999999999999999", 50000, false}));

TEST(CodigoSigno, MasEsCeroYCualquierOtroTextoEsUno) {
    EXPECT_EQ(CodigoSigno("+"), 0);
    EXPECT_EQ(CodigoSigno("-"), 1);
    EXPECT_EQ(CodigoSigno("x"), 1);
    EXPECT_EQ(CodigoSigno(""), 1);
}

TEST(CModelo, LasFilasDanNPorElOrdenDeLaUltima) {
    const CModelo modelo = CModelo::DesdeFilas({{"1", "40", "+", "30"}, {"2", "25", "-", "45"}});
    ASSERT_EQ(modelo.NumPuntos(), 2);
    EXPECT_TRUE(modelo.Tecleado());
    EXPECT_EQ(modelo.Punto(2).curvatura, "25");
    EXPECT_EQ(modelo.Punto(2).distanciaReal, "45");
    EXPECT_EQ(CModelo::DesdeFilas({}).NumPuntos(), 0);
}

TEST(CModelo, ComprobarDiceElPrimerValorQueFalla) {
    const CModelo modelo = CModelo::DesdeFilas({{"1", "40", "+", "30"},
                                                {"2", "101", "", "500"},
                                                {"3", "40", "", "500"},
                                                {"4", "40", "", "30"}});
    EXPECT_EQ(modelo.Comprobar(1, 100, false), FalloValor::Ninguno);
    EXPECT_EQ(modelo.Comprobar(2, 100, false), FalloValor::Curvatura);
    EXPECT_EQ(modelo.Comprobar(3, 100, false), FalloValor::Distancia);
    EXPECT_EQ(modelo.Comprobar(3, 50000, true), FalloValor::Signo);
    EXPECT_EQ(modelo.Comprobar(4, 100, false), FalloValor::Signo);
    EXPECT_STREQ(CModelo::MensajeFallo(FalloValor::Signo), "Algún valor de signo no es válido");
}

TEST(CModelo, UnModeloAnalizadoNoSeComprueba) {
    const CModelo modelo = CModelo::DesdeValores({{"250", "+", "", ""}});
    EXPECT_EQ(modelo.Comprobar(1, 100, false), FalloValor::Ninguno);
}

}  // namespace
