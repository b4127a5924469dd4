// Whole numbers as people type them: leading zeros and "+" are fine, the
// range decides, and no length of digits overflows.

#include "session/ValorTecleado.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Each row gives a typed text, the highest number allowed and the expected result, with nullopt
// meaning that the text is refused. One parameterized body runs every row with the lower limit
// fixed at 0.
struct Caso {
    const char* texto;
    int maximo;
    std::optional<int> valor;
};

class EnteroTecleadoTest : public testing::TestWithParam<Caso> {};

TEST_P(EnteroTecleadoTest, LeeElValorDentroDelRango) {
    EXPECT_EQ(EnteroTecleado(GetParam().texto, 0, GetParam().maximo), GetParam().valor)
        << GetParam().texto;
}

// The upper limit is inclusive: 100 passes with a maximum of 100 and 101 does not. Zeros in front
// add no size, while the long run of nines must give nullopt, not a wrapped or clamped number.
INSTANTIATE_TEST_SUITE_P(
    Casos, EnteroTecleadoTest,
    testing::Values(Caso{"7", 100, 7}, Caso{"07", 100, 7}, Caso{"+7", 100, 7}, Caso{"+007", 100, 7},
                    Caso{"0", 100, 0}, Caso{"000", 100, 0}, Caso{"100", 100, 100},
                    Caso{"101", 100, std::nullopt}, Caso{"-3", 100, std::nullopt},
                    Caso{"", 100, std::nullopt}, Caso{"+", 100, std::nullopt},
                    Caso{" 5", 100, std::nullopt}, Caso{"5 ", 100, std::nullopt},
                    Caso{"1e2", 100, std::nullopt}, Caso{"++5", 100, std::nullopt},
                    Caso{"0000000000050000", 50000, 50000},
                    Caso{"99999999999999999999999", 2147483647, std::nullopt},
                    Caso{"2147483647", 2147483647, 2147483647}));

}  // namespace
