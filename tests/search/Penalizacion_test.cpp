/*
 * Checks CalcularPenalizacion on worked examples, whose exact value before rounding stands beside
 * each case.
 */
#include "search/Penalizacion.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    int curvatura;
    int puntos;
    int penalizacion;
    int esperado;
};

class CalcularPenalizacionTest : public testing::TestWithParam<Caso> {};

// An exact half goes down, so 11.5 gives 11 and 12.5 gives 12; other fractions go to the nearest
// integer, as 9 + 16.67 = 25.67 gives 26.
TEST_P(CalcularPenalizacionTest, RedondeaConLaMitadHaciaAbajo) {
    const Caso& c = GetParam();
    EXPECT_EQ(CalcularPenalizacion(c.curvatura, c.puntos, c.penalizacion), c.esperado);
}

// The exact values fit curvatura * penalizacion / 100 + 100 / puntos: 1.5 + 10 in the first case.
INSTANTIATE_TEST_SUITE_P(Ejemplos, CalcularPenalizacionTest,
                         testing::Values(Caso{30, 10, 5, 11},    // 11.5
                                         Caso{0, 8, 5, 12},      // 12.5
                                         Caso{100, 4, 5, 30},    // 30
                                         Caso{0, 8, 0, 12},      // 12.5
                                         Caso{0, 3, 0, 33},      // 33.3
                                         Caso{0, 2, 0, 50},      // 50
                                         Caso{90, 6, 10, 26},    // 9 + 16.67
                                         Caso{50, 3, 10, 38}));  // 5 + 33.3

}  // namespace
