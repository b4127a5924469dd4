/*
 * Checks the splitting of many rows into chunks and the insertion built on it. RecorrerPorLotes
 * calls back with a first row and a count until the rows run out or a call returns non-zero;
 * InsertarFilas sends a flat list of values, row after row, and must leave no parameters on the
 * connection, whether it succeeds or fails.
 */
#include "db/FilasPorLotes.h"

#include <gtest/gtest.h>

#include "tests/db/support/ConexionTest.h"

namespace {

std::vector<std::size_t> Lotes(std::size_t n) {
    std::vector<std::size_t> tamanos;
    std::size_t siguiente = 0;
    RecorrerPorLotes(n, [&](std::size_t primera, std::size_t cuantas) {
        // Each chunk must begin where the last one ended, which rules out gaps and overlaps.
        EXPECT_EQ(primera, siguiente);
        siguiente += cuantas;
        tamanos.push_back(cuantas);
        return 0;
    });
    return tamanos;
}

TEST(RecorrerPorLotes, CoversEveryRowWithFewPowerOfTwoChunks) {
    EXPECT_TRUE(Lotes(0).empty());
    EXPECT_EQ(Lotes(1), (std::vector<std::size_t>{1}));
    // Chunks are at most 256 rows, and the rest is split into falling powers of two: 300 = 256 +
    // 32 + 8 + 4.
    EXPECT_EQ(Lotes(300), (std::vector<std::size_t>{256, 32, 8, 4}));
    EXPECT_EQ(Lotes(513), (std::vector<std::size_t>{256, 256, 1}));
}

TEST(RecorrerPorLotes, StopsAtTheFirstFailure) {
    int llamadas = 0;
    EXPECT_EQ(
        RecorrerPorLotes(1000, [&](std::size_t, std::size_t) { return ++llamadas == 2 ? 7 : 0; }),
        7);
    EXPECT_EQ(llamadas, 2);
}

class FilasPorLotesTest : public ConexionTest {};

// Names that would break a statement built from text arrive as they were,
// and no bound value is left behind for later statements.
TEST_P(FilasPorLotesTest, InsertsEveryRowExactlyAndUnbindsItsValues) {
    // The values include quotes, a final backslash and a text that looks like a placeholder name.
    const std::vector<std::string> raros = {"O'Brien", "a'); DROP TABLE Resultado; --", "barra\\",
                                            ":V0", "ñandú"};
    std::vector<OValor> valores;
    // Enough rows to need several chunks of different sizes.
    const int filas = 300;
    for (int i = 0; i < filas; ++i) {
        const std::string nombre = raros[i % raros.size()] + std::to_string(i);
        // Three values a row, in the table's column order; the 3 passed to InsertarFilas must
        // agree.
        valores.insert(valores.end(), {OValor(nombre), OValor(static_cast<long long>(i)),
                                       OValor(static_cast<long long>(2 * i))});
    }
    ASSERT_EQ(InsertarFilas(db_, "Resultado", 3, valores), 0) << db_.GetErrorText();
    EXPECT_TRUE(db_.GetParameters().Todos().empty());
    EXPECT_EQ(Contar("Resultado"), filas);
    ODynaset consulta;
    ASSERT_EQ(consulta.Open(db_, "SELECT * FROM Resultado ORDER BY Parecido"), 0);
    // Parecido was given the value i, so ordering by it brings the rows back in insertion order.
    for (int i = 0; i < filas; ++i, consulta.MoveNext()) {
        ASSERT_FALSE(consulta.IsEOF());
        std::string nombre;
        int numPuntos = 0;
        consulta.GetFieldValue("Nombre", &nombre);
        consulta.GetFieldValue("NumPuntos", &numPuntos);
        EXPECT_EQ(nombre, raros[i % raros.size()] + std::to_string(i));
        EXPECT_EQ(numPuntos, 2 * i);
    }
}

TEST_P(FilasPorLotesTest, AFailedChunkReportsTheDatabaseError) {
    const std::vector<OValor> valores = {OValor(std::string("x")), OValor(1LL)};
    EXPECT_NE(InsertarFilas(db_, "NoExiste", 2, valores), 0);
    EXPECT_TRUE(db_.GetParameters().Todos().empty());
}

TEST_P(FilasPorLotesTest, ValuesThatDoNotMatchThePlaceholdersAreRefused) {
    // Three placeholders and one value: the statement is refused and no row is written.
    EXPECT_EQ(db_.ExecuteSQLConValores("INSERT INTO Resultado VALUES (:A, :B, :C)", {OValor(1LL)}),
              ODatabase::kErrorParametro);
    EXPECT_EQ(Contar("Resultado"), 0);
}

TRAZALIA_EN_CADA_BACKEND(FilasPorLotesTest);

}  // namespace
