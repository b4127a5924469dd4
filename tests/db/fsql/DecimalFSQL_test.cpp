/*
 * Checks the exact decimal type behind the fuzzy ranges: text or a double is read into it,
 * combined and written back in one normal form, and what does not fit gives no value.
 */
#include "db/fsql/DecimalFSQL.h"

#include <gtest/gtest.h>

namespace {

TEST(DecimalFSQL, ReadsAndWritesPlainDecimals) {
    const std::pair<const char*, const char*> casos[] = {
        {"0", "0"},       {"007", "7"},       {"-2.50", "-2.5"}, {".5", "0.5"},
        {"1.5e2", "150"}, {"25E-3", "0.025"}, {"+3", "3"},       {"0.000", "0"}};
    for (const auto& [texto, esperado] : casos) {
        const auto d = DecimalFSQL::Leer(texto);
        ASSERT_TRUE(d) << texto;
        EXPECT_EQ(d->Texto(), esperado) << texto;
    }
}

TEST(DecimalFSQL, RefusesWhatItCannotHoldExactly) {
    // The 37-digit integer, 1e+1000 and 1e-40 are well-formed numbers refused for their size; the
    // other texts are malformed.
    for (const char* texto :
         {"", "-", "1e", "1e+1000", "1x", "1234567890123456789012345678901234567", "1e-40"})
        EXPECT_FALSE(DecimalFSQL::Leer(texto)) << texto;
    EXPECT_FALSE(DecimalFSQL::DeDouble(1.0 / 0.0));
}

// The edge of a fuzzy range: 70 * (1 - 0.3) is 49 exactly, not 48.999...
TEST(DecimalFSQL, ArithmeticIsExact) {
    const auto m = DecimalFSQL::DeDouble(70.0);
    const auto uno_menos_t = DecimalFSQL::Restar(DecimalFSQL::Entero(1), *DecimalFSQL::Leer("0.3"));
    const auto ancho = DecimalFSQL::Multiplicar(*m, *uno_menos_t);
    ASSERT_TRUE(ancho);
    EXPECT_EQ(ancho->Texto(), "49");
    EXPECT_EQ(DecimalFSQL::Sumar(*DecimalFSQL::Leer("0.1"), *DecimalFSQL::Leer("0.2"))->Texto(),
              "0.3");
    EXPECT_EQ(DecimalFSQL::Leer("1.0")->Comparar(DecimalFSQL::Entero(1)), 0);
    EXPECT_EQ(DecimalFSQL::Leer("-0.5")->Comparar(DecimalFSQL::Entero(0)), -1);
    // Both factors can be read, but their product 1e40 cannot be held, so the result is empty
    // instead of rounded.
    EXPECT_FALSE(DecimalFSQL::Multiplicar(*DecimalFSQL::Leer("1e30"), *DecimalFSQL::Leer("1e10")));
}

}  // namespace
