/*
 * Draws white shapes on black canvases and checks what CContorno makes of them: the samples, their
 * order, the result code and, for hard shapes, the pixels left behind. The shape tables store each
 * drawing as a function, which the test runs on its own canvas before calling Trazar. Splinters
 * and noise have no hand-written answer, so TrazadorLlano searches a copy of the canvas the slow
 * way and the two outcomes are compared.
 */
#include "analysis/CContorno.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "Siluetas.h"
#include "analysis/Limpieza.h"
#include "analysis/MovimientosBorde.h"

namespace {

using prueba::Lienzo;
using prueba::Trazar;

struct CasoLongitud {
    std::int64_t blancos;
    std::int64_t minima;
};

class LongitudMinima : public testing::TestWithParam<CasoLongitud> {};

TEST_P(LongitudMinima, SigueLaRaizDelDobleDeBlancos) {
    EXPECT_EQ(CContorno::LongitudMinimaPara(GetParam().blancos), GetParam().minima);
}

// The rows fit 4 * (side - 1), at least 1, where side is half the root of 2W, rounded. W = 45 has
// root 9.49 and half 4.74, so side 5 and minimum 16; W = 4 gives side 1, and the 0 is raised to 1.
// Doubling the last W overflows 32 signed bits.
INSTANTIATE_TEST_SUITE_P(Tabla, LongitudMinima,
                         testing::Values(CasoLongitud{0, 1}, CasoLongitud{4, 1}, CasoLongitud{5, 4},
                                         CasoLongitud{20, 8}, CasoLongitud{45, 16},
                                         CasoLongitud{100, 24}, CasoLongitud{1000, 84},
                                         CasoLongitud{10000, 280},
                                         CasoLongitud{2'000'000'000, 126'488}));

// The walk starts at the first white pixel in row order, goes up in y, then along x and back,
// without repeating the start at the end. The border has 2 * (5 + 4) - 4 = 14 pixels, above the
// minimum of 8 for 20 white ones.
TEST(CContorno, RectanguloDeCincoPorCuatroDaCatorceMuestrasEnOrden) {
    Lienzo l(10, 10);
    l.Rectangulo(2, 3, 5, 4);
    const auto t = Trazar(l);
    ASSERT_EQ(t.resultado, CContorno::kExito);
    const std::vector<Punto> esperadas{{2, 3}, {2, 4}, {2, 5}, {2, 6}, {3, 6}, {4, 6}, {5, 6},
                                       {6, 6}, {6, 5}, {6, 4}, {6, 3}, {5, 3}, {4, 3}, {3, 3}};
    EXPECT_EQ(t.muestras, esperadas);
}

struct CasoForma {
    const char* nombre;
    std::function<void(Lienzo&)> dibujar;
    CContorno::Resultado resultado;
    std::size_t muestras;
    Punto primera;
};

class Formas : public testing::TestWithParam<CasoForma> {};

TEST_P(Formas, LongitudYPrimeraMuestra) {
    Lienzo l(12, 12);
    GetParam().dibujar(l);
    const auto t = Trazar(l);
    EXPECT_EQ(t.resultado, GetParam().resultado);
    ASSERT_EQ(t.muestras.size(), GetParam().muestras);
    if (!t.muestras.empty()) EXPECT_EQ(t.muestras.front(), GetParam().primera);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, Formas,
    testing::Values(
        CasoForma{"DosPixeles",
                  [](Lienzo& l) { l.Pixel(3, 3).Pixel(4, 3); },
                  CContorno::kExito,
                  2,
                  {3, 3}},
        CasoForma{"CuadradoDeDos",
                  [](Lienzo& l) { l.Rectangulo(5, 5, 2, 2); },
                  CContorno::kExito,
                  4,
                  {5, 5}},
        CasoForma{"UnPixel", [](Lienzo& l) { l.Pixel(6, 6); }, CContorno::kSinContorno, 0, {}},
        CasoForma{"TodoNegro", [](Lienzo&) {}, CContorno::kSinContorno, 0, {}},
        // W = 45, minimum 16: the blob's 9-entry path is discarded, the square traced.
        CasoForma{"ManchaYCuadrado",
                  [](Lienzo& l) { l.Rectangulo(0, 0, 3, 3).Rectangulo(5, 5, 6, 6); },
                  CContorno::kExito,
                  20,
                  {5, 5}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(CContorno, EnLaEsquinaInteriorDeUnaLElContornoPasaEnDiagonal) {
    Lienzo l(12, 12);
    l.Rectangulo(2, 2, 3, 8).Rectangulo(2, 2, 8, 3);  // corner block at the lower left
    const auto t = Trazar(l);
    ASSERT_EQ(t.resultado, CContorno::kExito);
    const Punto interior{4, 4};  // all four edge neighbours white
    EXPECT_EQ(std::count(t.muestras.begin(), t.muestras.end(), interior), 0);
    EXPECT_EQ(std::count(t.muestras.begin(), t.muestras.end(), Punto{5, 5}), 0);
    // The contour cuts straight between (4, 5) and (5, 4). Either order is accepted, so the
    // walking direction does not matter here.
    const auto diagonal =
        std::adjacent_find(t.muestras.begin(), t.muestras.end(), [](Punto a, Punto b) {
            return (a == Punto{4, 5} && b == Punto{5, 4}) || (a == Punto{5, 4} && b == Punto{4, 5});
        });
    EXPECT_NE(diagonal, t.muestras.end());
}

TEST(CContorno, ContornoMayorQueLaLongitudDeLaTransformada) {
    Lienzo l(800, 600);
    l.Rectangulo(10, 10, 700, 500);
    const auto t = Trazar(l);
    ASSERT_EQ(t.resultado, CContorno::kExito);
    EXPECT_EQ(t.muestras.size(), 2u * (700 + 500) - 4);
}

// The plain search as the rules describe it: recursion, path membership by scanning the
// path, no pruning. The tracer must give the same contour and leave the same buffer.
class TrazadorLlano {
public:
    TrazadorLlano(Lienzo& l, std::int32_t numVecinos)
        : l_(l), k_(numVecinos), mov_(l.bytes.data(), l.ancho, l.alto) {
        // The minimum comes from the untouched canvas and is kept, so pixels erased during the
        // search do not lower it.
        minima_ = CContorno::LongitudMinimaPara(std::count(l.bytes.begin(), l.bytes.end(), 255));
    }

    // nullopt when the plain search would take too long to wait for.
    std::optional<std::vector<Punto>> Trazar() {
        Punto inicio{-1, -1};
        while (true) {
            // The previous start gave no accepted contour. If its search never closed, it is still
            // white, and without this std::find would return it again forever.
            if (inicio.x >= 0) l_.En(inicio.x, inicio.y) = 0;
            const auto it = std::find(l_.bytes.begin(), l_.bytes.end(), 255);
            if (it == l_.bytes.end()) break;
            const auto i = static_cast<std::int32_t>(it - l_.bytes.begin());
            inicio = inicio_ = {i % l_.ancho, i / l_.ancho};
            camino_ = {inicio};
            cerrado_ = false;
            Seguir(inicio, 1);
            if (nodos_ > kMaxNodos) return std::nullopt;
            // minima_ is at least 1, so an empty contorno_ leads to the next start.
            if (static_cast<std::int64_t>(contorno_.size()) >= minima_) break;
        }
        if (!contorno_.empty()) contorno_.erase(contorno_.begin());  // the older start copy
        // A path S, a, b, S is now a, b, S; reversed it reads S, b, a, with the start first.
        std::reverse(contorno_.begin(), contorno_.end());
        return contorno_;
    }

private:
    static constexpr std::int64_t kMaxNodos = 1'000'000;

    // camino_ holds the oldest entry first.
    void Seguir(Punto p, int d) {
        for (int k = 1; k <= 8 && !cerrado_ && nodos_ <= kMaxNodos; ++k) {
            ++nodos_;
            const int codigo = MovimientosBorde::CodigoIntento(d, k);
            if (!mov_.Aceptable(p, codigo)) continue;
            const Punto c = MovimientosBorde::Vecino(p, codigo);
            // The start is the one pixel of the path that may be met again, because meeting it
            // closes the contour.
            if (c != inicio_ && std::find(camino_.begin(), camino_.end(), c) != camino_.end())
                continue;
            camino_.push_back(c);
            if (c != inicio_) {
                Seguir(c, MovimientosBorde::Direccion(codigo));
                // A dead end leaves the path but stays white, so other branches may try it again;
                // this repetition is what makes the search slow.
                if (!cerrado_) camino_.pop_back();
                continue;
            }
            if (static_cast<std::int64_t>(camino_.size()) >= minima_) {
                contorno_ = camino_;
            } else {
                // The loop skips the first entry, yet the start is cleared too, because it is also
                // the last entry. Cleaning then works on what the erasure left, and contorno_
                // stays empty so that Trazar looks for another start.
                for (std::size_t j = 1; j < camino_.size(); ++j)
                    l_.En(camino_[j].x, camino_[j].y) = 0;
                LimpiarRejilla(RejillaByN{l_.bytes.data(), l_.ancho, l_.alto, l_.ancho}, k_);
            }
            cerrado_ = true;
        }
    }

    Lienzo& l_;
    std::int32_t k_;
    MovimientosBorde mov_;
    std::int64_t minima_;
    Punto inicio_;
    std::vector<Punto> camino_, contorno_;
    bool cerrado_ = false;
    std::int64_t nodos_ = 0;
};

struct CasoDificil {
    std::string nombre;
    std::function<void(Lienzo&)> dibujar;
    std::int32_t ancho, alto, numVecinos;
};

// Draws a diagonal strip: row 1 + i holds grosor pixels from x = 1 + i. The canvas must be at
// least largo + grosor wide and largo + 1 high.
void Astilla(Lienzo& l, std::int32_t largo, std::int32_t grosor) {
    for (std::int32_t i = 0; i < largo; ++i)
        for (std::int32_t g = 0; g < grosor; ++g) l.Pixel(1 + i + g, 1 + i);
}

class Dificiles : public testing::TestWithParam<CasoDificil> {};

TEST_P(Dificiles, TerminaYCoincideConLaBusquedaLlana) {
    const CasoDificil& c = GetParam();
    Lienzo rapido(c.ancho, c.alto);
    c.dibujar(rapido);
    // Copied before tracing, because both searches erase pixels in their own canvas and the
    // leftovers are compared too.
    Lienzo llano = rapido;
    const auto t = Trazar(rapido, c.numVecinos);
    const auto referencia = TrazadorLlano(llano, c.numVecinos).Trazar();
    if (!referencia) GTEST_SKIP() << "the plain search is too slow to compare here";
    EXPECT_EQ(t.muestras, *referencia);
    EXPECT_EQ(rapido.bytes, llano.bytes);
}

std::vector<CasoDificil> CasosDificiles() {
    std::vector<CasoDificil> casos;
    for (std::int32_t k : {0, 1}) {
        casos.push_back(
            {"AstillaFinaK" + std::to_string(k), [](Lienzo& l) { Astilla(l, 14, 2); }, 18, 18, k});
        casos.push_back(
            {"AstillaDeUnoK" + std::to_string(k), [](Lienzo& l) { Astilla(l, 14, 1); }, 18, 18, k});
    }
    for (std::uint32_t s = 0; s < 24; ++s) {
        const std::int32_t lado = s < 12 ? 7 : 10;
        // s is captured by value, since the function runs after the loop has ended. s % 4 takes
        // numVecinos through 0 to 3.
        casos.push_back(
            {"Ruido" + std::to_string(lado) + "x" + std::to_string(lado) + "_" + std::to_string(s),
             [s](Lienzo& l) { l.Ruido(s); }, lado, lado, static_cast<std::int32_t>(s % 4)});
    }
    return casos;
}

INSTANTIATE_TEST_SUITE_P(Tabla, Dificiles, testing::ValuesIn(CasosDificiles()),
                         [](const auto& info) { return info.param.nombre; });

TEST(CContorno, AstillaLargaYRuidoGrandeDanContorno) {
    for (std::int32_t k : {0, 1}) {
        Lienzo astilla(300, 300);
        Astilla(astilla, 290, 2);
        // A strip two pixels thick has no interior: each of its 290 * 2 pixels has a black edge
        // neighbour and becomes a sample.
        EXPECT_EQ(Trazar(astilla, k).muestras.size(), 580u);
    }
    for (std::uint32_t s = 0; s < 3; ++s) {
        Lienzo ruido(100, 100);
        ruido.Ruido(100 + s);
        EXPECT_EQ(Trazar(ruido, 0).resultado, CContorno::kExito);
    }
}

}  // namespace
