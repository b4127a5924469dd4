// The ranking of a query: by similarity, unlisted images last, ties against
// the query, the query itself left out.

#include "evaluation/OrdenConsulta.h"

#include <gtest/gtest.h>

namespace {

TEST(OrdenDeConsulta, PorParecidoConLosEmpatesEnContra) {
    using P = std::optional<int>;
    const struct {
        const char* caso;
        std::vector<int> clases;  // image 0 is the query, of class 0
        std::vector<P> parecidos;
        Relevancias orden;
    } casos[] = {
        {"the higher first, whatever its class", {0, 1, 0}, {100, 50, 90}, {true, false}},
        {"a tie puts the other class first", {0, 0, 1}, {100, 80, 80}, {false, true}},
        {"listed at 0 is above unlisted", {0, 0, 1}, {100, 0, P{}}, {true, false}},
        {"unlisted tie too", {0, 0, 1, 1}, {P{}, P{}, P{}, 3}, {false, false, true}},
        {"the query's own row is ignored", {0, 0}, {P{}, 70}, {true}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(OrdenDeConsulta(0, c.clases, c.parecidos), c.orden) << c.caso;
}

}  // namespace
