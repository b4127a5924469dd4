/*
 * Checks that queries read in parallel come back under their own index with the rows or the error
 * that belongs to each. The collection has six images of one point, with distances 1 to 6, so the
 * threshold in a query fixes how many rows it returns. Queries are given either as a whole list or
 * one by one with Anadir, and are then collected with Tomar. The remaining tests cover failed
 * queries, open transactions and readers dropped early.
 */
#include "search/CLecturasEnParalelo.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "CColeccionPrueba.h"
#include "db/COTransaccion.h"
#include "db/ODynaset.h"

namespace {

class CLecturasEnParaleloTest : public PruebaPorBackend {
protected:
    void SetUp() override {
        PruebaPorBackend::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        base.Grupo("g");
        for (int i = 1; i <= 6; ++i)
            base.Imagen("i" + std::to_string(i), "g", Contorno({10}, {0}, {i}));
    }

    // "SELECT ... WHERE Distancia >= k" for k = 1 .. n: query k - 1 gives 7 - k rows.
    static std::vector<std::string> Consultas(int n) {
        std::vector<std::string> sql;
        for (int k = 1; k <= n; ++k)
            sql.push_back("SELECT INombre FROM Punto WHERE Distancia >= " + std::to_string(k) +
                          " ORDER BY INombre");
        return sql;
    }

    // Reads the cursor to its end, so a result can be listed only once.
    static std::vector<std::string> Nombres(ODynaset& filas) {
        std::vector<std::string> nombres;
        for (; !filas.IsEOF(); filas.MoveNext()) {
            std::string nombre;
            filas.GetFieldValue("INombre", &nombre);
            nombres.push_back(nombre);
        }
        return nombres;
    }

    // The reference result, read on the test's own connection without the parallel reader.
    std::vector<std::string> Directa(const std::string& sql) {
        ODynaset filas;
        filas.Open(base.db, sql);
        return Nombres(filas);
    }
};

TEST_P(CLecturasEnParaleloTest, EntregaCadaConsultaEnSuOrdenComoLeidaDirectamente) {
    const auto sql = Consultas(6);
    CLecturasEnParalelo lecturas(base.db, sql, 2);
    for (std::size_t i = 0; i < sql.size(); ++i) {
        auto lectura = lecturas.Tomar(i);
        ASSERT_TRUE(lectura.error.empty()) << lectura.error;
        EXPECT_EQ(Nombres(*lectura.filas), Directa(sql[i])) << sql[i];
        // Ties the result to a known size, from 6 rows for the first query down to 1 for the last,
        // so that two empty lists could not pass as equal.
        EXPECT_EQ(Directa(sql[i]).size(), 6 - i);
    }
}

TEST_P(CLecturasEnParaleloTest, UnaConsultaFallidaTraeSuErrorYLasDemasSiguen) {
    auto sql = Consultas(4);
    sql[1] = "SELECT INombre FROM NoExiste";
    CLecturasEnParalelo lecturas(base.db, sql, 2);
    EXPECT_TRUE(lecturas.Tomar(0).error.empty());
    EXPECT_FALSE(lecturas.Tomar(1).error.empty());
    const auto tercera = lecturas.Tomar(2);
    ASSERT_TRUE(tercera.error.empty());
    // Distances of 3 or more belong to i3, i4, i5 and i6, which are unaffected by the failure of
    // the query before.
    EXPECT_EQ(Nombres(*tercera.filas).size(), 4u);
}

// The other connections would not see the rows of an open transaction.
TEST_P(CLecturasEnParaleloTest, DentroDeUnaTransaccionVeLoQueEstaEscribio) {
    COTransaccion transaccion(base.db);
    // Distance 9 passes all three thresholds, and the name sorts last, so the new row must be the
    // final one in each result. Id 100 stays clear of those the fixture has used.
    base.db.ExecuteSQL("INSERT INTO Punto VALUES (100, 0, 9, 9, 10, 1, 0, 0, 'nueva')");
    CLecturasEnParalelo lecturas(base.db, Consultas(3), 2);
    for (std::size_t i = 0; i < 3; ++i) {
        auto lectura = lecturas.Tomar(i);
        ASSERT_TRUE(lectura.error.empty()) << lectura.error;
        EXPECT_EQ(Nombres(*lectura.filas).back(), "nueva");
    }
}

TEST_P(CLecturasEnParaleloTest, DejarLasConsultasAMedioTomarTermina) {
    CLecturasEnParalelo lecturas(base.db, Consultas(6), 2);
    // Five results are never taken. The test passes only if destroying the reader returns instead
    // of waiting for them to be collected.
    EXPECT_TRUE(lecturas.Tomar(0).error.empty());
}

// Queries given one by one while this connection writes between them: each is
// read as it comes, and sees what was committed before it was given.
TEST_P(CLecturasEnParaleloTest, ConsultasDadasUnaAUnaMientrasSeEscribe) {
    const auto sql = Consultas(4);
    CLecturasEnParalelo lecturas(base.db, 2);
    for (std::size_t i = 0; i < sql.size(); ++i) {
        lecturas.Anadir(sql[i]);
        // Row n0 is written after query 0 is given, n1 after query 1, and so on. A query may or
        // may not see rows written after it, so the check below sets a minimum rather than an
        // exact count.
        base.db.ExecuteSQL("INSERT INTO Punto VALUES (" + std::to_string(100 + i) +
                           ", 0, 9, 9, 10, 1, 0, 0, 'n" + std::to_string(i) + "')");
    }
    lecturas.Cerrar();
    for (std::size_t i = 0; i < sql.size(); ++i) {
        auto lectura = lecturas.Tomar(i);
        ASSERT_TRUE(lectura.error.empty()) << lectura.error;
        const auto nombres = Nombres(*lectura.filas);
        // Its own 6 - i rows, and at least the i written before it was given.
        EXPECT_GE(nombres.size(), (6 - i) + i);
        for (std::size_t k = 0; k < i; ++k)
            EXPECT_NE(std::find(nombres.begin(), nombres.end(), "n" + std::to_string(k)),
                      nombres.end())
                << sql[i];
    }
}

// Left open, with queries given and none taken, the reading still ends.
TEST_P(CLecturasEnParaleloTest, SinCerrarTermina) {
    CLecturasEnParalelo lecturas(base.db, 2);
    lecturas.Anadir(Consultas(1)[0]);
    // Counts the queries given, even though none has been taken.
    EXPECT_EQ(lecturas.Cuantas(), 1u);
}

TRAZALIA_EN_CADA_BACKEND(CLecturasEnParaleloTest);

}  // namespace
