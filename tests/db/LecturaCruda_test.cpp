// The bulk read (ODatabase::LeerFilasCrudas) on each backend: texts and
// binary values as their bytes, integers of each width, NULLs told from
// empty values, enough rows to come in many pieces, and a failure that
// leaves the connection usable.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/CDialecto.h"
#include "db/COTransaccion.h"
#include "tests/db/support/ConexionTest.h"
#include "tests/db/support/FilaLeida.h"

namespace {

class LecturaCrudaTest : public ConexionTest {
protected:
    bool EsPostgresql() const { return GetParam() == "postgresql"; }

    // Returns 0 or the error number.
    int Leer(const std::string& sql, FormaFilas forma, std::vector<FilaLeida>& filas) {
        return db_.LeerFilasCrudas(
            sql, forma, [&](const FilaCruda& f) { filas.push_back(FilaLeida::De(f, forma)); });
    }

    void CrearTabla() {
        ASSERT_EQ(db_.ExecuteSQL(std::string("CREATE TABLE Crudas (N integer, T text, B ") +
                                 (EsPostgresql() ? "bytea" : "blob") +
                                 ", E2 smallint, E4 integer, E8 bigint)"),
                  0)
            << db_.GetErrorText();
    }

    void Insertar(int n, const std::string& valores) {
        ASSERT_EQ(db_.ExecuteSQL("INSERT INTO Crudas VALUES (" + std::to_string(n) + ", " +
                                 valores + ")"),
                  0)
            << db_.GetErrorText();
    }
};

const std::string kBytes("\x01\\x00\t\n\0\xff", 9);

TEST_P(LecturaCrudaTest, CadaValorLlegaComoEsYLosNulosSeDistinguenDeLoVacio) {
    CrearTabla();
    const std::string binario = db_.Dialecto().LiteralBinario(kBytes);
    Insertar(1, "'tab\tsalto\nbarra\\ eñe', " + binario + ", -32768, -2147483648, " +
                    "-9223372036854775807");
    Insertar(2, "'', " + db_.Dialecto().LiteralBinario("") + ", 32767, 2147483647, " +
                    "9223372036854775807");
    Insertar(3, "NULL, NULL, NULL, NULL, NULL");
    std::vector<FilaLeida> filas;
    ASSERT_EQ(Leer("SELECT T, B, E2, E4, E8 FROM Crudas ORDER BY N", {2, 3}, filas), 0)
        << db_.GetErrorText();
    const std::vector<FilaLeida> esperadas = {
        {{"tab\tsalto\nbarra\\ eñe", kBytes}, {-32768, -2147483648LL, -9223372036854775807LL}},
        {{"", ""}, {32767, 2147483647, 9223372036854775807LL}},
        {{std::nullopt, std::nullopt}, {std::nullopt, std::nullopt, std::nullopt}},
    };
    EXPECT_EQ(filas, esperadas);

    // What sizes a read of the table leaves room for every value.
    std::vector<FilaLeida> cota;
    ASSERT_EQ(Leer(db_.Dialecto().CotaBytesTabla("Crudas"), {0, 1}, cota), 0) << db_.GetErrorText();
    ASSERT_EQ(cota.size(), 1u);
    ASSERT_TRUE(cota[0].enteros[0]);
    EXPECT_GE(*cota[0].enteros[0],
              static_cast<long long>(esperadas[0].textos[0]->size() + kBytes.size() +
                                     std::size_t{3} * (2 + 4 + 8)));
}

TEST_P(LecturaCrudaTest, MuchasFilasLargasLleganTodasEnOrden) {
    CrearTabla();
    // Rows far larger than a network read, and many of them.
    const std::string largo(100000, 'x');
    {
        COTransaccion transaccion(db_);
        for (int n = 0; n < 300; ++n) {
            const std::string numero = std::to_string(n);
            std::string valores = "'" + numero;
            valores += largo;
            valores += "', NULL, NULL, ";
            valores += numero;
            valores += ", NULL";
            Insertar(n, valores);
        }
        ASSERT_EQ(transaccion.Commit(), 0);
    }
    std::vector<FilaLeida> filas;
    ASSERT_EQ(Leer("SELECT T, E4 FROM Crudas ORDER BY N", {1, 1}, filas), 0) << db_.GetErrorText();
    ASSERT_EQ(filas.size(), 300u);
    for (int n = 0; n < 300; ++n)
        EXPECT_EQ(filas[n], (FilaLeida{{std::to_string(n) + largo}, {n}})) << n;
}

TEST_P(LecturaCrudaTest, ColumnasDeOtrosTiposSeLeenComoTexto) {
    // A decimal and an object identifier where integers are asked for: they
    // come as the server writes them, and are read as their digits.
    if (!EsPostgresql()) GTEST_SKIP() << "SQLite gives its own integer of each value";
    std::vector<FilaLeida> filas;
    ASSERT_EQ(Leer("SELECT 'a'::text, 42::numeric, 7::oid", {1, 2}, filas), 0)
        << db_.GetErrorText();
    EXPECT_EQ(filas, (std::vector<FilaLeida>{{{"a"}, {42, 7}}}));
}

TEST_P(LecturaCrudaTest, UnFalloDejaLaConexionLista) {
    CrearTabla();
    Insertar(1, "'a', NULL, 1, 2, 3");
    std::vector<FilaLeida> filas;
    EXPECT_NE(Leer("SELECT T FROM NoExiste", {1, 0}, filas), 0);
    // A reader that gives up halfway: the rest of the rows are not left
    // waiting on the connection.
    const std::string muchas =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
        "SELECT CAST(i AS text) FROM n";
    EXPECT_THROW(db_.LeerFilasCrudas(muchas, {1, 0},
                                     [](const FilaCruda&) { throw std::runtime_error("basta"); }),
                 std::runtime_error);
    ASSERT_EQ(Leer("SELECT T, E8 FROM Crudas", {1, 1}, filas), 0) << db_.GetErrorText();
    EXPECT_EQ(filas, (std::vector<FilaLeida>{{{"a"}, {3}}}));
}

TRAZALIA_EN_CADA_BACKEND(LecturaCrudaTest);

}  // namespace
