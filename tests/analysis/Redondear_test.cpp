/*
 * Table tests for the two rounding helpers, one row per input and expected result. Redondear takes
 * an exact half to the integer nearer zero, saturates at the 32-bit limits and turns NaN into 0,
 * while RedondearByte keeps its result within 0 to 255.
 */
#include "analysis/Redondear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Caso {
    double valor;
    std::int32_t redondeado;
};

class RedondearCasos : public testing::TestWithParam<Caso> {};

TEST_P(RedondearCasos, MitadExactaHaciaAbajo) {
    EXPECT_EQ(Redondear(GetParam().valor), GetParam().redondeado) << GetParam().valor;
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, RedondearCasos,
    testing::Values(Caso{0.0, 0}, Caso{3.0, 3}, Caso{2.5, 2}, Caso{2.51, 3}, Caso{2.49, 2},
                    Caso{127.5, 127}, Caso{115.9, 116}, Caso{0.5, 0},
                    // Negative values follow the same steps, truncating toward zero.
                    Caso{-0.3, 0}, Caso{-0.7, 0}, Caso{-1.7, -1}, Caso{-2.5, -2}, Caso{-3.0, -3},
                    // Out of range saturates instead of overflowing.
                    Caso{1e12, std::numeric_limits<std::int32_t>::max()},
                    Caso{-1e12, std::numeric_limits<std::int32_t>::min()}, Caso{std::nan(""), 0}));

// Ties go down here too, so 127.5 gives 127 while 127.51 gives 128. Both 256.6 and 1e9 end at 255,
// and -5.0 at 0.
TEST(RedondearByte, LimitaA0y255) {
    const std::pair<double, int> casos[] = {{127.5, 127}, {127.51, 128}, {254.5, 254},
                                            {255.5, 255}, {256.6, 255},  {1e9, 255},
                                            {-5.0, 0},    {-0.6, 0},     {0.49, 0}};
    for (const auto& [valor, esperado] : casos) EXPECT_EQ(RedondearByte(valor), esperado) << valor;
}

}  // namespace
