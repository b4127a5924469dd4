/*
 * Checks how CCurvatura turns a closed contour into feature points, on traced rectangles and on
 * hand-written curvature values. Analizar runs a pass from sample 0, asks BuscarInicio for a start
 * in a neutral stretch, rotates the samples to it and runs a second pass, because a corner on the
 * cut between last and first sample is flattened. Segmentar takes curvature values directly, so
 * the later tables need no contour. BuscarInicio depends on the Calcular or Segmentar call made
 * before it on the same object.
 */
#include "analysis/CCurvatura.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "Siluetas.h"

namespace {

using prueba::Lienzo;

// The analysis's two passes over a traced contour: the second starts inside the first
// neutral window of nine samples, when there is one.
struct DosPasadas {
    CCurvatura::Resultado primera;
    std::optional<std::int32_t> inicio;
    // Stays kExito when the second pass does not run, so it means something only if primera
    // succeeded and inicio is set.
    CCurvatura::Resultado segunda = CCurvatura::kExito;
    CCurvatura curvatura;
};

DosPasadas Analizar(const std::vector<Punto>& muestras, std::int32_t alto, double sigma,
                    std::int32_t maxPuntos) {
    const auto n = muestras.size();
    std::vector<float> x(n), y(n);
    DosPasadas r;
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = static_cast<float>(muestras[i].x);
        y[i] = static_cast<float>(alto - muestras[i].y);
    }
    r.primera = r.curvatura.Calcular(x, y, sigma, maxPuntos, 10, 10, 0);
    if (r.primera != CCurvatura::kExito) return r;
    r.inicio = r.curvatura.BuscarInicio(9);
    if (!r.inicio) return r;
    std::vector<float> x2(n), y2(n);
    for (std::size_t i = 0; i < n; ++i) {
        // With a start of 9 and 76 samples, new sample 0 is old sample 9 and new sample 67 is old
        // sample 0.
        x2[i] = x[(i + static_cast<std::size_t>(*r.inicio)) % n];
        y2[i] = y[(i + static_cast<std::size_t>(*r.inicio)) % n];
    }
    r.curvatura = CCurvatura();
    // The shift is passed on so that the reported indices count from the contour's original first
    // sample, not from the rotated one.
    r.segunda = r.curvatura.Calcular(x2, y2, sigma, maxPuntos, 10, 10, *r.inicio);
    return r;
}

std::vector<Punto> ContornoDeRectangulo(std::int32_t ancho, std::int32_t alto,
                                        std::int32_t lienzoAlto) {
    Lienzo l(ancho + 10, lienzoAlto);
    l.Rectangulo(5, 5, ancho, alto);
    return prueba::Trazar(l).muestras;
}

struct CasoCuadrado {
    double sigma;
    std::int32_t curvatura;
};

class CuadradoDeVeinte : public testing::TestWithParam<CasoCuadrado> {};

TEST_P(CuadradoDeVeinte, CuatroEsquinasEnLaSegundaPasada) {
    const auto muestras = ContornoDeRectangulo(20, 20, 30);
    ASSERT_EQ(muestras.size(), 76u);
    const DosPasadas r = Analizar(muestras, 30, GetParam().sigma, 25);
    ASSERT_EQ(r.primera, CCurvatura::kExito);
    EXPECT_EQ(r.inicio, std::optional<std::int32_t>(9));
    ASSERT_EQ(r.segunda, CCurvatura::kExito);
    const auto puntos = r.curvatura.Puntos();
    ASSERT_EQ(puntos.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        // Twenty pixels a side make 19 steps from corner to corner and 4 * 19 = 76 samples, so
        // each distance is 25 percent.
        EXPECT_EQ(puntos[i].indice, static_cast<std::int32_t>(19 * i));
        EXPECT_EQ(puntos[i].signo, 0);
        EXPECT_EQ(puntos[i].curvatura, GetParam().curvatura);
        EXPECT_EQ(puntos[i].distanciaReal, 19);
        EXPECT_EQ(puntos[i].distancia, 25);
    }
    // The first corner's region lies across the seam: it begins at 75, the last sample, and ends
    // at sample 1.
    EXPECT_EQ(puntos[0].inicio, 75);
    EXPECT_EQ(puntos[0].fin, 1);
}

INSTANTIATE_TEST_SUITE_P(Sigmas, CuadradoDeVeinte,
                         testing::Values(CasoCuadrado{1, 39}, CasoCuadrado{2, 18},
                                         CasoCuadrado{3, 12}));

TEST(CCurvatura, ElFinalAbiertoAplanaLaEsquinaDeLaPrimeraMuestra) {
    CCurvatura primera;
    const auto muestras = ContornoDeRectangulo(20, 20, 30);
    std::vector<float> x, y;
    for (const Punto& p : muestras) {
        x.push_back(static_cast<float>(p.x));
        y.push_back(static_cast<float>(30 - p.y));
    }
    ASSERT_EQ(primera.Calcular(x, y, 3, 25, 10, 10, 0), CCurvatura::kExito);
    // 0.155 is under the threshold of 0.314, so the corner at sample 0 counts as neutral and three
    // of the four corners remain.
    EXPECT_NEAR(primera.Curvaturas()[0], 0.155, 0.001);
    EXPECT_EQ(primera.NumPuntos(), 3);
}

TEST(CCurvatura, ConSigmaCincoLasEsquinasQuedanNeutras) {
    EXPECT_EQ(Analizar(ContornoDeRectangulo(20, 20, 30), 30, 5, 25).primera,
              CCurvatura::kSinRegiones);
}

struct CasoMaximo {
    std::int32_t maxPuntos;
    CCurvatura::Resultado primera, segunda;
};

class MaximoDePuntos : public testing::TestWithParam<CasoMaximo> {};

// The corner at the contour's start is met twice by the scan of the second pass, at
// its beginning and again at its end, before the halves are joined.
TEST_P(MaximoDePuntos, EnElCuadradoDeVeinte) {
    const DosPasadas r = Analizar(ContornoDeRectangulo(20, 20, 30), 30, 3, GetParam().maxPuntos);
    EXPECT_EQ(r.primera, GetParam().primera);
    EXPECT_EQ(r.segunda, GetParam().segunda);
}

// The first pass finds three corners, so a maximum of 2 stops it and the kExito of the second is
// just the initial value. The second pass meets five regions before joining the halves, so 4 is
// too few although four points would remain.
INSTANTIATE_TEST_SUITE_P(
    Tabla, MaximoDePuntos,
    testing::Values(CasoMaximo{5, CCurvatura::kExito, CCurvatura::kExito},
                    CasoMaximo{4, CCurvatura::kExito, CCurvatura::kDemasiadasRegiones},
                    CasoMaximo{3, CCurvatura::kExito, CCurvatura::kDemasiadasRegiones},
                    CasoMaximo{2, CCurvatura::kDemasiadasRegiones, CCurvatura::kExito}));

TEST(CCurvatura, ContornoDeMasDeDosMilMuestras) {
    const auto muestras = ContornoDeRectangulo(700, 500, 520);
    ASSERT_EQ(muestras.size(), 2396u);
    const DosPasadas r = Analizar(muestras, 520, 3, 25);
    ASSERT_EQ(r.segunda, CCurvatura::kExito);
    const auto puntos = r.curvatura.Puntos();
    ASSERT_EQ(puntos.size(), 4u);
    // The walk takes 499 steps in y, then 699 in x, and repeats; the last side closes the contour
    // with 2396 - 1697 = 699.
    const std::int32_t esquinas[] = {0, 499, 1198, 1697};
    const std::int32_t lados[] = {499, 699, 499, 699};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(puntos[i].indice, esquinas[i]);
        EXPECT_EQ(puntos[i].curvatura, 12);
        EXPECT_EQ(puntos[i].distanciaReal, lados[i]);
    }
}

// Segmentation and measures on given curvature values (thresholds 10 % of pi, 0.314).
struct CasoSegmento {
    const char* nombre;
    std::vector<double> curvatura;
    std::int32_t maxPuntos;
    CCurvatura::Resultado resultado;
    std::vector<PuntoCaracteristico> puntos;  // pixelx, pixely stay 0
};

class Segmentacion : public testing::TestWithParam<CasoSegmento> {};

// Puntos is compared on failing rows as well, so it must be empty after an error.
TEST_P(Segmentacion, RegionesYMedidas) {
    CCurvatura c;
    EXPECT_EQ(c.Segmentar(GetParam().curvatura, GetParam().maxPuntos, 10, 10),
              GetParam().resultado);
    const auto puntos = c.Puntos();
    EXPECT_EQ(std::vector<PuntoCaracteristico>(puntos.begin(), puntos.end()), GetParam().puntos);
}

using P = PuntoCaracteristico;

// Each P gives start, end, peak, curvature, sign, steps to the next peak, and those steps in
// percent of the contour. Curvature is a rounded percentage of pi, so 1 gives 32 and 2 gives 64;
// sign 1 marks negative values. Distances are cut, not rounded: 5 of 8 samples is 62.5 and becomes
// 62. A lone region is its own successor, at the full length. Regions at both ends are joined, so
// one may run from 4 to 1.
INSTANTIATE_TEST_SUITE_P(
    Tabla, Segmentacion,
    testing::Values(
        CasoSegmento{
            "UnaMuestra", {0, 0, 1, 0, 0}, 25, CCurvatura::kExito, {P{2, 2, 2, 32, 0, 5, 100}}},
        CasoSegmento{"EmpateGanaLaPrimera",
                     {0, 1, 1, 0.5, 0},
                     25,
                     CCurvatura::kExito,
                     {P{1, 3, 1, 32, 0, 5, 100}}},
        CasoSegmento{
            "Concava", {0, -0.5, -2, 0, 0, 0}, 25, CCurvatura::kExito, {P{1, 2, 2, 64, 1, 6, 100}}},
        CasoSegmento{"UneLosDosExtremos",
                     {0.9, 0.8, 0, 0, 1.0},
                     25,
                     CCurvatura::kExito,
                     {P{4, 1, 4, 32, 0, 5, 100}}},
        CasoSegmento{"AbiertaDesdeElPrincipio",
                     {1, 1, 0, 0, 0},
                     25,
                     CCurvatura::kExito,
                     {P{0, 1, 0, 32, 0, 5, 100}}},
        CasoSegmento{
            "AbiertaAlFinal", {0, 0, 0, 1, 2}, 25, CCurvatura::kExito, {P{3, 4, 4, 64, 0, 5, 100}}},
        CasoSegmento{"Distancias",
                     {0, 1, 0, 0, 0, 0, -1, 0},
                     25,
                     CCurvatura::kExito,
                     {P{1, 1, 1, 32, 0, 5, 62}, P{6, 6, 6, 32, 1, 3, 37}}},
        CasoSegmento{"TodoAlto", {1, 1, 1, 1}, 25, CCurvatura::kSinRegiones, {}},
        CasoSegmento{"TodoNeutro", {0, 0.3, -0.3, 0}, 25, CCurvatura::kSinRegiones, {}},
        CasoSegmento{
            "MasRegionesQueElMaximo", {1, 0, 1, 0, 1, 0}, 2, CCurvatura::kDemasiadasRegiones, {}},
        CasoSegmento{"MaximoCero", {0, 1, 0}, 0, CCurvatura::kDemasiadasRegiones, {}},
        CasoSegmento{
            "MaximoCeroConLaRegionDelPrincipio", {1, 0, 0}, 0, CCurvatura::kDemasiadasRegiones, {}},
        CasoSegmento{"MaximoNegativoSinRegion", {0, 0, 0}, -3, CCurvatura::kSinRegiones, {}},
        CasoSegmento{"MaximoEnorme",
                     {0, 1, 0, 0},
                     std::numeric_limits<std::int32_t>::max(),
                     CCurvatura::kExito,
                     {P{1, 1, 1, 32, 0, 4, 100}}},
        CasoSegmento{"SinMuestras", {}, 25, CCurvatura::kSinRegiones, {}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Folding removes multiples of pi, not of 2 pi: 4.0 becomes 4 - pi = 0.858, and 7.0 loses pi
// twice. Values that are not finite become 0, which later counts as neutral.
TEST(CCurvatura, PlegarDejaLaCurvaturaEntreMenosPiYPi) {
    EXPECT_NEAR(CCurvatura::Plegar(4.0), 0.85840735, 1e-12);
    EXPECT_NEAR(CCurvatura::Plegar(-4.0), -0.85840735, 1e-12);
    EXPECT_NEAR(CCurvatura::Plegar(7.0), 7.0 - 2 * 3.14159265, 1e-12);
    EXPECT_EQ(CCurvatura::Plegar(1.0), 1.0);
    EXPECT_EQ(CCurvatura::Plegar(std::numeric_limits<double>::quiet_NaN()), 0.0);
    EXPECT_EQ(CCurvatura::Plegar(std::numeric_limits<double>::infinity()), 0.0);
}

struct CasoInicio {
    const char* nombre;
    std::vector<double> curvatura;
    std::optional<std::int32_t> inicio;
};

class BuscarInicio : public testing::TestWithParam<CasoInicio> {};

TEST_P(BuscarInicio, PrimeraVentanaNeutraDeNueve) {
    CCurvatura c;
    // Segmentar must run first to supply the values and thresholds. Its result is not checked,
    // because rows without regions make it report kSinRegiones and BuscarInicio must still answer.
    c.Segmentar(GetParam().curvatura, 25, 10, 10);
    EXPECT_EQ(c.BuscarInicio(9), GetParam().inicio);
}

// hasta is included in the high stretch and must be less than n.
std::vector<double> AltaEntre(std::size_t n, std::size_t desde, std::size_t hasta) {
    std::vector<double> v(n, 0.0);
    for (std::size_t i = desde; i <= hasta; ++i) v[i] = 1.0;
    return v;
}

// The rows agree with a window centred on the returned sample, 9 being the first centre tried.
// With samples 8 to 12 high, 17 is the first centre whose window, 13 to 21, is neutral; in a
// contour of 20 samples that window wraps round to samples 0 and 1. A contour no longer than the
// window has no start.
INSTANTIATE_TEST_SUITE_P(
    Tabla, BuscarInicio,
    testing::Values(CasoInicio{"TodoNeutro", std::vector<double>(20, 0.0), 9},
                    CasoInicio{"NoMasLargoQueLaVentana", std::vector<double>(9, 0.0), {}},
                    CasoInicio{"DespuesDeLaRegion", AltaEntre(40, 8, 12), 17},
                    CasoInicio{"LaVentanaDaLaVuelta", AltaEntre(20, 3, 12), 17},
                    CasoInicio{"NingunaNeutra", AltaEntre(20, 0, 19), {}}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
