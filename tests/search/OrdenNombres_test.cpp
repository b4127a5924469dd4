// The snapshot's order of names against a plain sort of the same names: names
// that share long beginnings (all of them, or some of them, for more than the
// bytes it sorts by in one pass or in all), end inside or after those bytes,
// carry NUL and bytes above 127, or repeat.

#include "search/memoria/OrdenNombres.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::string> OrdenadosAsi(const std::vector<std::string>& nombres) {
    const auto orden = OrdenNombres(static_cast<std::uint32_t>(nombres.size()),
                                    [&](std::uint32_t i) { return std::string_view(nombres[i]); });
    std::vector<std::string> ordenados;
    for (std::uint32_t i : orden) ordenados.push_back(nombres[i]);
    return ordenados;
}

std::vector<std::string> OrdenadosLlanamente(std::vector<std::string> nombres) {
    std::sort(nombres.begin(), nombres.end(), [](const std::string& a, const std::string& b) {
        return std::string_view(a) < std::string_view(b);
    });
    return nombres;
}

TEST(OrdenNombres, ComoUnaOrdenacionLlanaDeLosMismosNombres) {
    std::mt19937 azar(7);
    const std::string letras("\0ab\x7f\x80\xff", 6);
    for (const std::string principio : {"", "/coleccion/Grupo", "/carpeta/larga/de/mas/de/16/"}) {
        for (int largoMaximo : {3, 12, 40}) {
            std::vector<std::string> nombres;
            for (int i = 0; i < 500; ++i) {
                // Some share a middle too.
                const std::string medios[] = {"", "segmento-compartido-", std::string(300, 'm')};
                std::string nombre =
                    principio + medios[std::uniform_int_distribution<>(0, 2)(azar)];
                const int largo = std::uniform_int_distribution<>(0, largoMaximo)(azar);
                for (int j = 0; j < largo; ++j)
                    nombre += letras[std::uniform_int_distribution<>(0, 5)(azar)];
                nombres.push_back(nombre);
            }
            EXPECT_EQ(OrdenadosAsi(nombres), OrdenadosLlanamente(nombres))
                << "principio «" << principio << "», hasta " << largoMaximo << " bytes más";
        }
    }
}

TEST(OrdenNombres, CasosPequenos) {
    const std::vector<std::vector<std::string>> casos = {
        {},
        {"solo"},
        {"", ""},
        {"b", "a", ""},
        {"abcdefghijklmnopq2", "abcdefghijklmnopq1", "abcdefghijklmnopq"},
        {std::string("a\0", 2), "a", std::string("a\0\0", 3)},
    };
    for (const auto& nombres : casos)
        EXPECT_EQ(OrdenadosAsi(nombres), OrdenadosLlanamente(nombres));
}

}  // namespace
