// Numbers read from text: the same values under the C and the Spanish locale.

#include "settings/Numeros.h"

#include <gtest/gtest.h>

#include <limits>

#include "LocaleEspanol.h"

namespace {

// Holds the checks that both tests share, so each locale faces identical tables. The three readers
// differ in strictness: EnteroDeTexto and RealInicial take the number at the start and give 0 if
// there is none, while RealDeTexto gives nullopt unless the whole text is a finite number.
void ComprobarLecturas() {
    // Reading stops at the first character that does not fit, so "2.5" gives 2; a number too large
    // for int gives the highest int.
    const struct {
        const char* texto;
        int entero;
    } enteros[] = {{"", 0},    {"x", 0},   {"12a", 12},
                   {"  7", 7}, {"+5", 5},  {"-3", -3},
                   {"007", 7}, {"2.5", 2}, {"99999999999", std::numeric_limits<int>::max()}};
    for (const auto& c : enteros) EXPECT_EQ(EnteroDeTexto(c.texto), c.entero) << c.texto;

    const struct {
        const char* texto;
        std::optional<double> real;
    } reales[] = {{"2.5", 2.5},          {"2,5", std::nullopt}, {"+2.5", 2.5},
                  {"-0.25", -0.25},      {".5", 0.5},           {"3", 3.0},
                  {"1e3", 1000.0},       {"", std::nullopt},    {" 2", std::nullopt},
                  {"2.", 2.0},           {"+-2", std::nullopt}, {"nan", std::nullopt},
                  {"inf", std::nullopt}, {"1..2", std::nullopt}};
    for (const auto& c : reales) EXPECT_EQ(RealDeTexto(c.texto), c.real) << c.texto;

    const struct {
        const char* texto;
        double real;
    } iniciales[] = {{"2.5", 2.5}, {" -2.5x", -2.5}, {"+1.25", 1.25},
                     {"", 0},      {"x", 0},         {"--1", 0}};
    for (const auto& c : iniciales) EXPECT_EQ(RealInicial(c.texto), c.real) << c.texto;
}

TEST(Numeros, LecturasEnElLocaleC) { ComprobarLecturas(); }

TEST(Numeros, LasMismasLecturasEnEspanol) {
    // The locale lasts as long as this object, so it must be declared before the checks run.
    TRAZALIA_EN_LOCALE_ESPANOL(locale);
    ComprobarLecturas();
}

}  // namespace
