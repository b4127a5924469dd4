// The summary of a set of queries: means with refused queries as 0, refusals
// by code, and the quantiles of the searched queries' times.

#include "evaluation/CifrasEvaluacion.h"

#include <gtest/gtest.h>

#include "evaluation/Percentil.h"

namespace {

TEST(Percentil, InterpolaEntreLosRangosVecinos) {
    const struct {
        std::vector<double> valores;
        double p;
        std::optional<double> esperado;
    } casos[] = {
        {{}, 0.5, std::nullopt},
        {{7}, 0.95, 7},
        {{40, 10, 30, 20}, 0.5, 25},     // the mean of the middle two
        {{40, 10, 30, 20}, 0.95, 38.5},  // rank 2.85: 30 + 0.85 x 10
        {{1, 2, 3}, 0.5, 2},
        {{1, 2, 3}, 1, 3},
    };
    for (const auto& c : casos) EXPECT_EQ(Percentil(c.valores, c.p), c.esperado);
}

TEST(CifrasEvaluacion, LasRechazadasCuentanCeroYNoTienenTiempo) {
    // Class 0: two searched queries; class 1: one refused (code 4), one searched.
    const Relevancias rrOo{true, true, false, false}, oRoo{false, true, false, false};
    const Relevancias oRooooR{false, true, false, false, false, false, true};
    const std::vector<ConsultaEvaluada> consultas{
        EvaluarConsulta(0, 3, rrOo, 10),     // P@5 0.4, bull's-eye 1, AP 1
        EvaluarConsulta(0, 3, oRooooR, 30),  // P@5 0.2, bull's-eye 0.5, AP (1/2 + 2/7) / 2
        ConsultaRechazada(1, 4), EvaluarConsulta(1, 2, oRoo, 20),  // P@5 0.2, bull's-eye 1, AP 0.5
    };
    const auto clases = CifrasPorClase(consultas, 3);
    ASSERT_EQ(clases.size(), 3u);
    EXPECT_DOUBLE_EQ(clases[0].precision5, 0.3);
    EXPECT_DOUBLE_EQ(clases[0].ojoDeBuey, 0.75);
    EXPECT_DOUBLE_EQ(clases[0].map, (1 + (1.0 / 2 + 2.0 / 7) / 2) / 2);
    EXPECT_EQ(clases[0].medianaMs, 20);
    EXPECT_DOUBLE_EQ(clases[1].map, 0.25);
    EXPECT_EQ(clases[1].rechazadas, 1);
    EXPECT_EQ(clases[1].medianaMs, 20);
    EXPECT_EQ(clases[2].imagenes, 0);  // an empty class is all zeros, without times
    EXPECT_FALSE(clases[2].medianaMs);

    const Cifras total = Resumir(consultas);
    EXPECT_EQ(total.imagenes, 4);
    EXPECT_EQ(total.rechazadas, 1);
    EXPECT_EQ(total.rechazosPorCodigo, (std::map<int, int>{{4, 1}}));
    EXPECT_DOUBLE_EQ(total.precision5, (0.4 + 0.2 + 0 + 0.2) / 4);
    EXPECT_DOUBLE_EQ(total.ojoDeBuey, (1 + 0.5 + 0 + 1) / 4);
    EXPECT_DOUBLE_EQ(total.map, (1 + (1.0 / 2 + 2.0 / 7) / 2 + 0 + 0.5) / 4);
    EXPECT_EQ(total.medianaMs, 20);
    EXPECT_DOUBLE_EQ(*total.p95Ms, 29);  // rank 1.9 of 10, 20, 30
}

}  // namespace
