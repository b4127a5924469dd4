/*
 * Feeds small RLE8 and RLE4 streams to DecodificarRle and compares the whole output buffer, or
 * expects a refusal. Each row of the table holds a name, a bit depth, a stream and the expected
 * bytes, and one parameterised test runs them all against a 2-row picture of 4-byte rows.
 */
#include "analysis/Rle.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Caso {
    const char* nombre;
    std::int32_t bits;
    std::vector<std::uint8_t> flujo;
    std::vector<std::uint8_t> esperado;  // 2 rows of 4 bytes, row 0 first; empty: refused
};

class Decodificar : public testing::TestWithParam<Caso> {};

// Pictures are 4 pixels wide (8 for RLE4 is still one 4-byte row) and 2 rows high.
TEST_P(Decodificar, DaLasFilasEsperadas) {
    const Caso& c = GetParam();
    const std::int64_t ancho = c.bits == 8 ? 4 : 8;
    // The 0xEE fill shows which bytes the decoder left alone: skipped pixels and those after an
    // early end must still hold it.
    std::vector<std::uint8_t> destino(8, 0xEE);
    const bool ok = DecodificarRle(c.flujo, c.bits, ancho, 2, 4, destino.data());
    // Only the refusal is checked here, so what a refused stream leaves in the buffer is not fixed
    // by these cases.
    if (c.esperado.empty()) {
        EXPECT_FALSE(ok);
        return;
    }
    ASSERT_TRUE(ok);
    EXPECT_EQ(destino, c.esperado);
}

// In "salto", one pixel of 3 leaves the position at column 1 of row 0; the jump 2, 1 moves it to
// column 3 of row 1, so the 4 lands in the last byte. In "rle4_racha_alterna", five pixels
// alternate 1, 2, 1, 2, 1, and the low half of the third byte keeps its E.
INSTANTIATE_TEST_SUITE_P(
    Flujos, Decodificar,
    testing::Values(
        Caso{"rachas", 8, {4, 7, 0, 0, 2, 1, 2, 2, 0, 1}, {7, 7, 7, 7, 1, 1, 2, 2}},
        Caso{"literal_impar_con_relleno",
             8,
             {0, 3, 5, 6, 7, 0, 1, 8, 0, 0, 0, 1},
             {5, 6, 7, 8, 0xEE, 0xEE, 0xEE, 0xEE}},
        Caso{
            "salto", 8, {1, 3, 0, 2, 2, 1, 1, 4, 0, 1}, {3, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 4}},
        Caso{"fin_temprano", 8, {2, 9, 0, 1}, {9, 9, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
        Caso{"fin_de_linea_en_la_ultima",
             8,
             {0, 0, 0, 0, 0, 1},
             {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
        Caso{"rle4_racha_alterna",
             4,
             {5, 0x12, 0, 1},
             {0x12, 0x12, 0x1E, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
        Caso{"rle4_literal",
             4,
             {0, 3, 0x34, 0x50, 0, 1},
             {0x34, 0x5E, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
        Caso{"sin_fin", 8, {4, 7}, {}}, Caso{"racha_larga", 8, {5, 7, 0, 1}, {}},
        Caso{"racha_rle4_larga", 4, {9, 0x11, 0, 1}, {}},
        Caso{"literal_largo", 8, {0, 5, 1, 2, 3, 4, 5, 0, 0, 1}, {}},
        Caso{"literal_cortado", 8, {0, 3, 1, 2}, {}}, Caso{"salto_cortado", 8, {0, 2, 1}, {}},
        Caso{"salto_a_la_derecha", 8, {0, 2, 5, 0, 0, 1}, {}},
        Caso{"salto_hacia_abajo", 8, {0, 2, 0, 3, 0, 1}, {}},
        Caso{"tercera_fila", 8, {0, 0, 0, 0, 1, 1, 0, 1}, {}},
        Caso{"demasiados_fines_de_linea", 8, {0, 0, 0, 0, 0, 0, 0, 1}, {}},
        Caso{"byte_suelto", 8, {0}, {}}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
