// The measures of one query, on rankings written out by hand.

#include "evaluation/MedidasRecuperacion.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "R" a relative of the query, "o" another image, best first.
Relevancias Orden(const std::string& texto) {
    Relevancias orden;
    for (char c : texto) orden.push_back(c == 'R');
    return orden;
}

TEST(MedidasRecuperacion, SobreOrdenesHechosAMano) {
    const struct {
        const char* orden;
        int tamanoClase;
        double p5, ojo, ap;
    } casos[] = {
        // Fewer than five ranked: precision still over five.
        {"RRoo", 3, 2.0 / 5, 2.0 / 2, (1.0 / 1 + 2.0 / 2) / 2},
        {"oRoR", 3, 2.0 / 5, 2.0 / 2, (1.0 / 2 + 2.0 / 4) / 2},
        // Both relatives past the bull's-eye window of 2 x 3.
        {"ooooooRR", 3, 0, 0, (1.0 / 7 + 2.0 / 8) / 2},
        // The window of 2 x 2 stops before the relative.
        {"ooooR", 2, 1.0 / 5, 0, 1.0 / 5},
        {"oooR", 2, 1.0 / 5, 1, 1.0 / 4},
        {"RoRooRoRooR", 6, 2.0 / 5, 5.0 / 5, (1.0 + 2.0 / 3 + 3.0 / 6 + 4.0 / 8 + 5.0 / 11) / 5},
        {"oooo", 2, 0, 0, 0},
    };
    for (const auto& caso : casos) {
        const auto orden = Orden(caso.orden);
        EXPECT_DOUBLE_EQ(PrecisionEn(orden, 5), caso.p5) << caso.orden;
        EXPECT_DOUBLE_EQ(OjoDeBuey(orden, caso.tamanoClase), caso.ojo) << caso.orden;
        EXPECT_DOUBLE_EQ(PrecisionMedia(orden), caso.ap) << caso.orden;
    }
}

}  // namespace
