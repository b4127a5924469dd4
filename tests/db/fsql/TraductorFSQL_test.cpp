// The translation run on an in-memory SQLite database: each condition's rows
// and CDEG(*) values are those the fuzzy semantics give for the hand-made rows.

#include "db/fsql/TraductorFSQL.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>

#include "db/fsql/CompiladorFSQL.h"
#include "db/sqlite/DialectoFSQLSqlite.h"

namespace {

using Grados = std::map<int, double>;  // id -> CDEG(*)

// Owns one private in-memory database with five fixed rows; since each test creates its own, rows
// added by one are not seen by another.
class BaseMemoria {
public:
    BaseMemoria() {
        sqlite3_open(":memory:", &db_);
        Ejecutar("CREATE TABLE T (id INTEGER, a INTEGER, b INTEGER, c INTEGER, k INTEGER, s TEXT)");
        Ejecutar(
            "INSERT INTO T VALUES (1, 10, 5, 1, 1, 'uno'), (2, 13, 5, 2, 2, 'dos'), "
            "(3, NULL, 6, 3, 3, 'tres'), (4, 18, 5, 1, 2, 'cuatro'), "
            "(5, NULL, NULL, 7, NULL, NULL)");
    }
    ~BaseMemoria() { sqlite3_close(db_); }

    void Ejecutar(const std::string& sql) {
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db_);
    }

    void InsertarTexto(int id, const std::string& s) {
        sqlite3_stmt* st = nullptr;
        // The text is bound, not written into the SQL, so it is stored byte for byte whatever
        // quotes it has; the columns not listed stay NULL.
        sqlite3_prepare_v2(db_, "INSERT INTO T (id, s) VALUES (?, ?)", -1, &st, nullptr);
        sqlite3_bind_int(st, 1, id);
        sqlite3_bind_text(st, 2, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_finalize(st);
    }

    // Rows of a two-column result: id, value.
    Grados Consultar(const std::string& sql) {
        Grados r;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db_) << "\n"
            << sql;
        // If the statement could not be prepared st is null: the loop is skipped, finalizing null
        // does nothing, and the caller gets an empty map besides the recorded failure.
        while (st && sqlite3_step(st) == SQLITE_ROW)
            r[sqlite3_column_int(st, 0)] = sqlite3_column_double(st, 1);
        sqlite3_finalize(st);
        return r;
    }

private:
    sqlite3* db_ = nullptr;
};

// The number after a column is its fuzzy margin: 10 for A, 0 for B, which makes FEQ plain
// equality, and empty for columns that are not fuzzy.
CCatalogoMemoria CatalogoPrueba() {
    CCatalogoMemoria c;
    c.Anadir({"T", {{"ID", {}}, {"A", 10.0}, {"B", 0.0}, {"C", {}}, {"K", {}}, {"S", {}}}});
    return c;
}

// Compiles for SQLite with the test catalog. An error is recorded as a failure, yet the text is
// still returned, so the query that follows may fail as well.
std::string Traducir(const std::string& fsql) {
    CCatalogoMemoria catalogo = CatalogoPrueba();
    const TraduccionFSQL t = CompilarFSQL(fsql, catalogo, DialectoFSQLSqlite());
    EXPECT_FALSE(t.error.Hay()) << t.error.mensaje;
    return t.sql;
}

struct CasoGrado {
    std::string condicion;
    Grados esperado;
};

// The degree of x FEQ v is 1 - |x - v| / margin, never below 0: with margin 10, a = 13 against 10
// gives 0.7. AND takes the lowest degree, OR the highest, NOT one minus it, and a crisp condition
// counts 1 or 0. A degree below THOLD rejects the row, while THOLD 0 keeps even degree 0. A NULL
// attribute never satisfies FEQ, though another OR branch may still admit the row.
class TraductorFSQLGrados : public testing::TestWithParam<CasoGrado> {};

TEST_P(TraductorFSQLGrados, KeepsTheRowsAndDegreesOfTheSemantics) {
    BaseMemoria base;
    const std::string sql =
        Traducir("SELECT id, CDEG(*) AS g FROM T WHERE " + GetParam().condicion + " ORDER BY id");
    const Grados obtenido = base.Consultar(sql);
    // The sizes are compared first, so a row that should have been left out fails the case even
    // though the loop below looks only at the expected ids.
    ASSERT_EQ(obtenido.size(), GetParam().esperado.size()) << sql;
    for (const auto& [id, grado] : GetParam().esperado) {
        ASSERT_TRUE(obtenido.count(id)) << "id " << id << "\n" << sql;
        EXPECT_NEAR(obtenido.at(id), grado, 1e-12) << "id " << id << "\n" << sql;
    }
}

// Rows (id: a, b, c, k): 1: 10,5,1,1  2: 13,5,2,2  3: NULL,6,3,3  4: 18,5,1,2
// 5: NULL,NULL,7,NULL.
// Margins: a 10, b 0 (crisp equality), c and k not fuzzy.
INSTANTIATE_TEST_SUITE_P(
    Casos, TraductorFSQLGrados,
    testing::Values(
        CasoGrado{"a FEQ 10 THOLD 0", {{1, 1.0}, {2, 0.7}, {4, 0.2}}},
        CasoGrado{"a FEQ 10 THOLD 0.7", {{1, 1.0}, {2, 0.7}}},
        CasoGrado{"a FEQ 10 THOLD 0.75", {{1, 1.0}}},
        CasoGrado{"a FEQ 10 THOLD 0.3", {{1, 1.0}, {2, 0.7}}},
        CasoGrado{"a FEQ 13 THOLD 1", {{2, 1.0}}},
        CasoGrado{"a FEQ -5 THOLD 0", {{1, 0.0}, {2, 0.0}, {4, 0.0}}},
        CasoGrado{"b FEQ 5 THOLD 0", {{1, 1.0}, {2, 1.0}, {3, 0.0}, {4, 1.0}}},
        CasoGrado{"b FEQ 5 THOLD 0.5", {{1, 1.0}, {2, 1.0}, {4, 1.0}}},
        CasoGrado{"a FEQ 10 THOLD 0 AND c = 1", {{1, 1.0}, {4, 0.2}}},
        CasoGrado{"a FEQ 10 THOLD 0 OR c = 3", {{1, 1.0}, {2, 0.7}, {3, 1.0}, {4, 0.2}}},
        CasoGrado{"NOT (a FEQ 10 THOLD 0.5)", {{4, 0.8}}},
        CasoGrado{"(k = 1 AND a FEQ 10 THOLD 0) OR (k = 2 AND a FEQ 14 THOLD 0)",
                  {{1, 1.0}, {2, 0.9}, {4, 0.6}}},
        CasoGrado{"(a FEQ 10 THOLD 0 AND k = 2) OR (k = 2 AND a FEQ 14 THOLD 0)",
                  {{2, 0.9}, {4, 0.6}}},
        CasoGrado{"a FEQ 10 THOLD 0 AND NOT c = 2", {{1, 1.0}, {4, 0.2}}},
        CasoGrado{"a FEQ 10 THOLD 0 AND (c = 2 OR b FEQ 6 THOLD 0)",
                  {{1, 0.0}, {2, 0.7}, {4, 0.0}}},
        CasoGrado{"k = MOD(5, 3) AND (a FEQ 12 THOLD 0 OR a FEQ 18 THOLD 0.9)",
                  {{2, 0.9}, {4, 1.0}}},
        CasoGrado{"(k = 1 AND a FEQ 10 THOLD 0.5) OR (k = 2 AND c = 2)", {{1, 1.0}, {2, 1.0}}},
        CasoGrado{"(k = 1 AND c = 1) OR (k = 3)", {{1, 1.0}, {3, 1.0}}},
        // Keys that are not constants may select one row twice: the best
        // branch counts, whichever comes first.
        CasoGrado{"(k = MOD(4, 3) AND a FEQ 14 THOLD 0) OR (k = MOD(1, 3) AND a FEQ 10 THOLD 0)",
                  {{1, 1.0}}},
        CasoGrado{"(k = MOD(4, 3) AND a FEQ 10 THOLD 0) OR (k = MOD(1, 3) AND a FEQ 14 THOLD 0)",
                  {{1, 1.0}}},
        CasoGrado{"(k = MOD(5, 3) AND c = 2 AND a FEQ 14 THOLD 0) OR (c = 3 AND b FEQ 5 THOLD 0)",
                  {{2, 0.9}, {3, 0.0}}},
        CasoGrado{"NOT ((k = 1 AND c = 5) OR (k = 2 AND c = 5))",
                  {{1, 1.0}, {2, 1.0}, {3, 1.0}, {4, 1.0}, {5, 1.0}}}));

// With the key's type known, a run of integer keys becomes a range check:
// it keeps exactly the rows of the plain list, also values a bare range
// would let in (1.5) and, for a text column, whose order differs, stays a list.
TEST(TraductorFSQL, ARunOfIntegerKeysKeepsTheRowsOfTheList) {
    BaseMemoria base;
    // Row 6 has k = 1.5, inside the range 1 to 3 but in no list. Row 7 has s = '10', which as text
    // sorts between '1' and '3'. Row 8's 3.0 is stored as the integer 3 and must match.
    base.Ejecutar(
        "INSERT INTO T (id, a, k, s) VALUES (6, 10, 1.5, '2'), (7, 10, 'x', '10'), "
        "(8, 10, 3.0, '3')");
    CCatalogoMemoria tipado;
    tipado.Anadir({"T", {{"ID", {}}, {"A", 10.0}, {"K", {}, "INTEGER"}, {"S", {}, "TEXT"}}});
    // For k, row 4 gives 1 - |18 - 12| / 10 = 0.4; row 3 has the key 3 but its a is NULL, so it is
    // absent.
    const std::map<std::string, Grados> esperado = {{"k", {{1, 1.0}, {2, 0.9}, {4, 0.4}, {8, 0.6}}},
                                                    {"s", {{6, 0.8}, {8, 0.6}}}};
    for (const auto& [clave, grados] : esperado) {
        const std::string fsql =
            "SELECT id, CDEG(*) FROM T WHERE (" + clave + " = 1 AND a FEQ 10 THOLD 0) OR (" +
            clave + " = 2 AND a FEQ 12 THOLD 0) OR (" + clave + " = 3 AND a FEQ 14 THOLD 0)";
        const TraduccionFSQL t = CompilarFSQL(fsql, tipado, DialectoFSQLSqlite());
        ASSERT_FALSE(t.error.Hay()) << t.error.mensaje;
        // The range form is required for the integer column and forbidden for the text one, so the
        // test cannot pass by never using it.
        EXPECT_EQ(t.sql.find("BETWEEN") != std::string::npos, clave == "k") << t.sql;
        Grados obtenido = base.Consultar(t.sql);
        EXPECT_EQ(obtenido.size(), grados.size()) << t.sql;
        // An id missing from the result reads as 0 here, which none of the expected degrees is, so
        // it fails too.
        for (const auto& [id, grado] : grados) EXPECT_NEAR(obtenido[id], grado, 1e-12) << t.sql;
    }
}

TEST(TraductorFSQL, WithoutWhereEveryRowHasDegreeOne) {
    BaseMemoria base;
    const Grados g = base.Consultar(Traducir("SELECT id, CDEG(*) FROM T"));
    EXPECT_EQ(g, (Grados{{1, 1.0}, {2, 1.0}, {3, 1.0}, {4, 1.0}, {5, 1.0}}));
}

TEST(TraductorFSQL, AveragesDegreesPerGroup) {
    BaseMemoria base;
    const Grados g = base.Consultar(
        Traducir("SELECT k, AVG(CDEG(*)) * 100 AS p FROM T WHERE a FEQ 10 THOLD 0 GROUP BY k"));
    // Group 3 has only a NULL in a and disappears. Group 2 averages rows 2 and 4: (0.7 + 0.2) / 2
    // * 100 = 45.
    ASSERT_EQ(g.size(), 2u);
    EXPECT_NEAR(g.at(1), 100.0, 1e-9);
    EXPECT_NEAR(g.at(2), 45.0, 1e-9);
}

// A value that looks like SQL stays one literal: it selects its own row only.
class TraductorFSQLTextos : public testing::TestWithParam<std::string> {};

TEST_P(TraductorFSQLTextos, HostileLiteralsStayLiterals) {
    BaseMemoria base;
    base.InsertarTexto(9, GetParam());
    std::string literal;
    // The stored value is the raw text and the query holds it with quotes doubled, so row 9 is
    // found only if the literal passes through the translation unchanged.
    for (char c : GetParam()) literal += c == '\'' ? std::string("''") : std::string(1, c);
    const Grados g =
        base.Consultar(Traducir("SELECT id, k FROM T WHERE s = '" + literal + "' ORDER BY id"));
    EXPECT_EQ(g.size(), 1u);
    EXPECT_TRUE(g.count(9));
}

// The value made of two quotes becomes six in the query, and the double blank shows that spacing
// inside a literal is kept.
INSTANTIATE_TEST_SUITE_P(Casos, TraductorFSQLTextos,
                         testing::Values("O'Brien", "x' OR '1'='1", "a'; DROP TABLE T; --",
                                         "-- comentario", "/* abierto", "barra\\", "\\'", "''",
                                         ":SSQL", "dos  blancos", "ñandú"));

TEST(TraductorFSQL, NegativeValuesNeverFormAComment) {
    // Written without a gap, - -1 would become --1, and SQL would treat the rest of the line as a
    // comment.
    const std::string sql = Traducir("SELECT - -1, a - -2 FROM T WHERE a FEQ -3 THOLD 0.5");
    EXPECT_EQ(sql.find("--"), std::string::npos) << sql;
    BaseMemoria base;
    // Running the statement shows that what keeps the signs apart is still valid SQL.
    base.Consultar(sql);
}

}  // namespace
