// The fuzzy SQL server on a real connection, once per backend: the system's
// similarity and pattern queries translate through TraducirFSQL and give the
// Parec values of the fuzzy semantics on hand-made PuntoCons and Punto rows.

#include "db/fsql/ServidorFSQL.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "db/COTransaccion.h"
#include "db/fsql/TraducirFSQL.h"
#include "db/fsql/TrozosFSQL.h"
#include "tests/db/support/ConexionTest.h"

namespace {

using Parecidos = std::map<std::string, double>;

// Each OR branch describes one model point and is keyed by Orden, so a stored point is compared
// with the model point of its own order only. AVG then turns the row degrees of an image into a
// percentage. The place of the Orden test differs between branches on purpose of coverage: the
// result may not depend on it.
const std::string kSimilitud =
    "SELECT Nombre,AVG(CDEG(*)) * 100 AS Parec FROM Imagen,PuntoCons WHERE Nombre = INombre AND "
    "((Curvatura FEQ 40 THOLD 0 AND Distancia FEQ 30 THOLD 0 AND Signo FEQ 0 THOLD 0 AND Orden = "
    "1) OR (Orden = 2 AND Curvatura FEQ 25 THOLD 0 AND Distancia FEQ 45 THOLD 0 AND Signo FEQ 1 "
    "THOLD 0) OR (Orden = 3 AND Curvatura FEQ 60 THOLD 0 AND Distancia FEQ 25 THOLD 0 AND Signo "
    "FEQ 0 THOLD 0)) GROUP BY Nombre ORDER BY Nombre";

// The order each branch looks for depends on the image's own NumPuntos, so the keys are
// expressions, not constants. The second branch gives no distance, which leaves that of the
// matching point without effect.
const std::string kPatron =
    "SELECT Nombre,AVG(CDEG(*)) * 100 AS Parec FROM Imagen,Punto WHERE Nombre = INombre AND "
    "NumPuntos >= 3 AND ((Curvatura FEQ 40 THOLD 0 AND Distancia_real FEQ 120 THOLD 0 AND Signo "
    "FEQ 0 THOLD 0 AND Orden = MOD(2,NumPuntos) + 1) OR (Orden = MOD(3,NumPuntos) + 1 AND "
    "Curvatura FEQ 25 THOLD 0 AND Signo FEQ 1 THOLD 0)) GROUP BY Nombre";

// Quotes a text for FSQL by doubling its inner quotes: O'Brien becomes 'O''Brien'.
std::string Literal(const std::string& texto) {
    std::string r = "'";
    for (char c : texto) r += c == '\'' ? std::string("''") : std::string(1, c);
    return r + "'";
}

// Fixture that fills Imagen, PuntoCons and Punto by hand and runs FSQL through the same call the
// system uses.
class ServidorFSQLTest : public ConexionTest {
protected:
    void SetUp() override {
        ConexionTest::SetUp();
        // A skip or fatal failure in the base SetUp returns here like a normal call, so it has to
        // be checked before db_ is used.
        if (IsSkipped() || HasFatalFailure()) return;
        InstalarServidorFSQL(db_);
    }

    // A failed ASSERT leaves only this helper: the test is marked as failed but its body goes on.
    void Sql(const std::string& sql) {
        ASSERT_EQ(db_.ExecuteSQL(sql), 0) << sql << db_.GetErrorText();
    }

    void Imagen(const std::string& nombre, int puntos, const std::string& grupo) {
        // The names travel as bound parameters, so a group name with quotes or comment marks is
        // stored exactly as given. They are removed afterwards because the parameters belong to
        // the connection and would still be there for later statements.
        db_.GetParameters().Set("N", nombre);
        db_.GetParameters().Set("G", grupo);
        Sql("INSERT INTO Imagen VALUES (:N, " + std::to_string(puntos) + ", 100, 0, :G)");
        db_.GetParameters().Remove("N");
        db_.GetParameters().Remove("G");
    }

    // PuntoCons: IdPunto,Signo,Distancia,Curvatura,Orden,INombre
    void Candidato(const std::string& nombre, int orden, int curvatura, int distancia, int signo) {
        // The arguments follow the model (order, curvature, distance, sign) while the columns
        // start with sign and distance, hence the different order here. The name is pasted between
        // quotes and must not contain one.
        Sql(fmt::format("INSERT INTO PuntoCons VALUES ({}, {}, {}, {}, {}, '{}')", ++id_, signo,
                        distancia, curvatura, orden, nombre));
    }

    // Punto: IdPunto,Signo,Distancia_Real,Distancia,Curvatura,Orden,pixelx,pixely,INombre
    void Punto(const std::string& nombre, int orden, int curvatura, int real, int signo) {
        // The distance given goes to Distancia_Real, the one the pattern query compares; Distancia
        // and both pixel columns stay 0.
        Sql(fmt::format("INSERT INTO Punto VALUES ({}, {}, {}, 0, {}, {}, 0, 0, '{}')", ++id_,
                        signo, real, curvatura, orden, nombre));
    }

    // Translates with the system's call and runs the result.
    Parecidos Consultar(const std::string& fsql) {
        std::string sql;
        // EXPECT is used because an ASSERT cannot return from a function with a result. The second
        // compilation runs only on failure, to obtain the error message.
        EXPECT_TRUE(TraducirFSQL(db_, fsql, &sql)) << CompilarEnBaseDatos(db_, fsql).error.mensaje;
        Parecidos r;
        ODynaset filas;
        EXPECT_EQ(filas.Open(db_, sql), 0) << filas.GetErrorText() << "\n" << sql;
        for (; !filas.IsEOF(); filas.MoveNext()) {
            std::string nombre;
            // No degree average can be negative, so -1 shows up as a value that was never read.
            double parec = -1;
            filas.GetFieldValue("Nombre", &nombre);
            filas.GetFieldValue("Parec", &parec);
            r[nombre] = parec;
        }
        return r;
    }

    // Counts only the pieces stored under this connection's session id.
    int FilasDeLaSesion() {
        return Entero("SELECT COUNT(*) AS n FROM FSQL_QUERY WHERE SESSIONID = USERENV('SESSIONID')",
                      "n");
    }

    // The three-point model of the similarity query: A matches it exactly;
    // B is 7 off in curvature at order 1 (0.9), has the wrong sign at order 2
    // (0) and is 14 off in distance at order 3 (0.8).
    void CandidatosDelModelo() {
        Imagen("A", 3, "G1");
        Imagen("B", 3, "G1");
        // A's three rows repeat the constants of kSimilitud, so each has degree 1.
        for (auto [orden, c, d, s] : {std::tuple{1, 40, 30, 0}, {2, 25, 45, 1}, {3, 60, 25, 0}})
            Candidato("A", orden, c, d, s);
        // With both margins at 70 the degrees are 1 - 7/70 = 0.9 for curvature and 1 - 14/70 = 0.8
        // for distance; a branch takes the lowest degree of its conditions.
        Candidato("B", 1, 47, 30, 0);
        Candidato("B", 2, 25, 45, 0);
        Candidato("B", 3, 60, 39, 0);
    }

    // Raised before each insert into PuntoCons or Punto, so no two points of a test share an
    // IdPunto.
    int id_ = 0;
};

TEST_P(ServidorFSQLTest, SimilarityQueryGivesTheFuzzyAverage) {
    CandidatosDelModelo();
    const Parecidos p = Consultar(kSimilitud);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_NEAR(p.at("A"), 100.0, 1e-9);
    // The row of degree 0 stays in the average because THOLD 0 admits it: the result is 56.67, and
    // without that row it would be 85.
    EXPECT_NEAR(p.at("B"), (0.9 + 0.0 + 0.8) / 3 * 100, 1e-9);
}

// Branches keyed by orders 3 and 2 only, written in that order.
TEST_P(ServidorFSQLTest, BranchesNeedNotStartAtTheFirstOrder) {
    // The rows of order 1 match no branch and drop out, so B averages two rows, 0.8 and 0, and
    // gives 40.
    CandidatosDelModelo();
    const Parecidos p = Consultar(
        "SELECT Nombre,AVG(CDEG(*)) * 100 AS Parec FROM Imagen,PuntoCons WHERE Nombre = INombre "
        "AND ((Orden = 3 AND Curvatura FEQ 60 THOLD 0 AND Distancia FEQ 25 THOLD 0 AND Signo FEQ 0 "
        "THOLD 0) OR (Orden = 2 AND Curvatura FEQ 25 THOLD 0 AND Distancia FEQ 45 THOLD 0 AND "
        "Signo "
        "FEQ 1 THOLD 0)) GROUP BY Nombre");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_NEAR(p.at("A"), 100.0, 1e-9);
    EXPECT_NEAR(p.at("B"), (0.8 + 0.0) / 2 * 100, 1e-9);
}

// Start position 3: model point 1 meets stored order MOD(2,N)+1, point 2
// order MOD(3,N)+1; images with fewer than 3 points take no part.
TEST_P(ServidorFSQLTest, PatternQueryWrapsAroundTheContour) {
    Imagen("P", 4, "G1");
    Imagen("R", 3, "G1");
    Imagen("Q", 2, "G1");
    // Orders 1 and 2 of P hold the exact model values as a decoy: a query that ignored the start
    // position would give 100 instead of 85.
    Punto("P", 1, 40, 120, 0);
    Punto("P", 2, 25, 80, 1);
    Punto("P", 3, 40, 130, 0);  // order 3: 1 - 10/50 = 0.8
    Punto("P", 4, 32, 80, 1);   // order 4: 1 - 7/70 = 0.9
    Punto("R", 1, 25, 10, 1);   // MOD(3,3)+1 = 1: exact
    Punto("R", 2, 0, 10, 0);
    Punto("R", 3, 40, 120, 0);  // MOD(2,3)+1 = 3: exact
    // Q also matches exactly, since MOD(2,2)+1 = 1 and MOD(3,2)+1 = 2, so only the condition
    // NumPuntos >= 3 keeps it out.
    Punto("Q", 1, 40, 120, 0);
    Punto("Q", 2, 25, 80, 1);
    const Parecidos p = Consultar(kPatron);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_NEAR(p.at("P"), 85.0, 1e-9);
    EXPECT_NEAR(p.at("R"), 100.0, 1e-9);
}

TEST_P(ServidorFSQLTest, HostileGroupNamesStayLiterals) {
    CandidatosDelModelo();
    // Each name would change the statement if it were pasted unquoted or scanned again: closing
    // quotes, comment starts, backslashes, a parameter name and a statement separator.
    const std::vector<std::string> nombres = {
        "O'Brien",  "x' OR '1'='1", "'; DELETE FROM Imagen; --",
        "a -- b",   "/* c",         "barra\\",
        "\\'",      ":SSQL",        "a;b",
        "ñandú 'ç'"};
    for (std::size_t k = 0; k < nombres.size(); ++k) {
        const std::string imagen = "H" + std::to_string(k);
        Imagen(imagen, 3, nombres[k]);
        // A single exact point at order 1 is enough for 100, so the percentage shows that the
        // right image was matched.
        Candidato(imagen, 1, 40, 30, 0);
    }
    for (std::size_t k = 0; k < nombres.size(); ++k) {
        std::string fsql = kSimilitud;
        // The filter goes in front of the parenthesized branches and so applies to all of them.
        fsql.insert(fsql.find(" AND (("), " AND GrNombre = " + Literal(nombres[k]));
        const Parecidos p = Consultar(fsql);
        // A name that broke out of its literal could match more images or none; exactly one may
        // come back.
        ASSERT_EQ(p.size(), 1u) << nombres[k];
        EXPECT_NEAR(p.begin()->second, 100.0, 1e-9) << nombres[k];
        EXPECT_EQ(p.begin()->first, "H" + std::to_string(k));
    }
    // The ten images added here plus A and B: nothing was deleted by the text inside a name.
    EXPECT_EQ(Contar("Imagen"), static_cast<int>(nombres.size()) + 2);
}

TEST_P(ServidorFSQLTest, LongTranslationsAreStoredInPieces) {
    const int n = 40;
    Imagen("L", n, "G1");
    std::string fsql =
        "SELECT Nombre,AVG(CDEG(*)) * 100 AS Parec FROM Imagen,PuntoCons WHERE Nombre = INombre "
        "AND GrNombre = 'dos  blancos' AND (";
    // The two blanks in the group name matter: pieces are joined with one blank, so a cut that
    // swallowed or added one would change the literal and lose the row.
    Sql("UPDATE Imagen SET GrNombre = 'dos  blancos'");
    for (int j = 1; j <= n; ++j) {
        // Row j carries the constants of branch j, for instance curvature 3, distance 97 and sign
        // 1 for j = 3, so every degree is 1.
        Candidato("L", j, j % 90, 100 - j % 90, j % 2);
        // Conjuncts in varying order: branches of different shape keep the
        // translation long on every backend.
        const std::string curvatura = fmt::format("Curvatura FEQ {} THOLD 0", j % 90);
        const std::string distancia = fmt::format("Distancia FEQ {} THOLD 0", 100 - j % 90);
        fsql += fmt::format("{}(Orden = {} AND {} AND {} AND Signo FEQ {} THOLD 0)",
                            j == 1 ? "" : " OR ", j, j % 2 ? curvatura : distancia,
                            j % 2 ? distancia : curvatura, j % 2);
    }
    fsql += ") GROUP BY Nombre";
    // FSQL2SQL leaves the pieces stored. They have to be read before Consultar runs below, because
    // TraducirFSQL removes them once it has read them.
    ASSERT_EQ(FSQL2SQL(db_, fsql), 0);
    ODynaset trozos;
    ASSERT_EQ(trozos.Open(db_,
                          "SELECT ATRIBUTO FROM FSQL_QUERY WHERE SESSIONID=USERENV('SESSIONID') "
                          "ORDER BY INDICE"),
              0);
    std::string unido;
    int cuantos = 0;
    for (; !trozos.IsEOF(); trozos.MoveNext(), ++cuantos) {
        std::string trozo;
        trozos.GetFieldValue("ATRIBUTO", &trozo);
        EXPECT_FALSE(trozo.empty());
        EXPECT_LE(trozo.size(), kLongitudTrozo);
        // Every piece gets a blank in front, including the first, which is why the expected text
        // also starts with one.
        unido += " " + trozo;
    }
    // With a single piece the joining would not be tested at all.
    EXPECT_GT(cuantos, 1);
    EXPECT_EQ(unido, " " + CompilarEnBaseDatos(db_, fsql).sql);
    const Parecidos p = Consultar(fsql);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NEAR(p.at("L"), 100.0, 1e-9);
}

TEST_P(ServidorFSQLTest, MarginChangesApplyToTheNextTranslation) {
    CandidatosDelModelo();
    // A translation with the old margins comes first, so margins remembered from it would show in
    // the result below.
    Consultar(kSimilitud);
    // FAM identifies a column by its object and column numbers, which differ between databases and
    // have to be looked up.
    const int tabla =
        Entero("SELECT object_id FROM user_objects WHERE object_name = 'PUNTOCONS'", "object_id");
    const int columna = Entero(
        "SELECT column_id FROM user_tab_columns WHERE table_name = 'PUNTOCONS' AND "
        "column_name = 'CURVATURA'",
        "column_id");
    Sql(fmt::format(R"(UPDATE FAM SET Margen = 35, Much = 36 WHERE "OBJ#" = {} AND "COL#"  = {})",
                    tabla, columna));
    // Order 1 of B is now 1 - 7/35 = 0.8.
    EXPECT_NEAR(Consultar(kSimilitud).at("B"), (0.8 + 0.0 + 0.8) / 3 * 100, 1e-9);
}

// A database installed before the dictionary gave column types: the keys are
// compared one by one, and a translation inside a transaction leaves it able
// to commit.
TEST_P(ServidorFSQLTest, ADictionaryWithoutTypesStillTranslatesInsideATransaction) {
    // The replacement view has table, column and number but no type. It is set up, like the rows,
    // before the transaction begins, so only translations and their queries run inside it.
    Sql("DROP VIEW user_tab_columns");
    Sql(GetParam() == "sqlite"
            ? "CREATE VIEW user_tab_columns AS SELECT o.object_name AS table_name, upper(c.name) "
              "AS column_name, c.cid + 1 AS column_id FROM user_objects o, "
              "pragma_table_info(o.object_name) c"
            : "CREATE VIEW user_tab_columns AS SELECT upper(c.relname)::text AS table_name, "
              "upper(a.attname)::text AS column_name, a.attnum::integer AS column_id FROM "
              "pg_class c JOIN pg_attribute a ON a.attrelid = c.oid WHERE c.relnamespace = "
              "(SELECT n.oid FROM pg_namespace n WHERE n.nspname = current_schema()) AND "
              "a.attnum > 0 AND NOT a.attisdropped");
    CandidatosDelModelo();
    COTransaccion transaccion(db_);
    ASSERT_TRUE(transaccion.Iniciada());
    const Parecidos p = Consultar(kSimilitud);
    EXPECT_NEAR(p.at("B"), (0.9 + 0.0 + 0.8) / 3 * 100, 1e-9);
    std::string sql;
    ASSERT_TRUE(TraducirFSQL(db_, kSimilitud, &sql));
    // Without a known type the keys may not be turned into a range check.
    EXPECT_EQ(sql.find("BETWEEN"), std::string::npos) << sql;
    // On PostgreSQL a failed statement blocks the rest of its transaction, so looking for the
    // missing type by provoking an error would make this fail.
    EXPECT_EQ(transaccion.Commit(), 0) << db_.GetErrorText();
}

TEST_P(ServidorFSQLTest, FailuresLeaveNoTranslationBehind) {
    CandidatosDelModelo();
    // A good translation is stored first, so the failed one has rows to clear away.
    ASSERT_EQ(FSQL2SQL(db_, kSimilitud), 0);
    ASSERT_GT(FilasDeLaSesion(), 0);
    std::string sql = "sin cambios";
    EXPECT_FALSE(TraducirFSQL(db_, "SELECT Nombre FROM Imagen WHERE", &sql));
    // On failure the output string keeps what the caller had in it.
    EXPECT_EQ(sql, "sin cambios");
    EXPECT_EQ(FilasDeLaSesion(), 0);
    // The parameters used for the call must not stay on the connection, where later statements
    // would find them.
    EXPECT_FALSE(db_.GetParameters().Contains("SSQL"));
    EXPECT_FALSE(db_.GetParameters().Contains("NUMERR"));
}

struct CasoError {
    std::string fsql;
    CodigoFSQL codigo;
    std::size_t posicion;
};

TEST_P(ServidorFSQLTest, ErrorsNameTheirPosition) {
    const CasoError casos[] = {
        {"SELECT Nombre FROM Fotos", CodigoFSQL::kTablaDesconocida, 20},
        {"SELECT Nombre, Color FROM Imagen", CodigoFSQL::kAtributoDesconocido, 16},
        {"SELECT Nombre FROM Imagen WHERE NumPuntos FEQ 3 THOLD 0", CodigoFSQL::kAtributoNoDifuso,
         33},
        {"SELECT Nombre FROM Imagen WHERE", CodigoFSQL::kSintaxis, 32}};
    for (const CasoError& caso : casos) {
        EXPECT_EQ(FSQL2SQL(db_, caso.fsql), static_cast<int>(caso.codigo)) << caso.fsql;
        // FSQL2SQL returns only the error number, so the position is taken from compiling the same
        // text again.
        const ErrorFSQL e = CompilarEnBaseDatos(db_, caso.fsql).error;
        EXPECT_EQ(e.posicion, caso.posicion) << e.mensaje;
    }
}

TEST_P(ServidorFSQLTest, EndProcedureRemovesTheConnectionsRows) {
    CandidatosDelModelo();
    ASSERT_EQ(FSQL2SQL(db_, kSimilitud), 0);
    ASSERT_GT(FilasDeLaSesion(), 0);
    // Running the closing block on its own clears the rows that FSQL2SQL leaves for its caller to
    // read.
    EXPECT_EQ(db_.ExecuteSQL(kBloqueFSQLFin), 0);
    EXPECT_EQ(FilasDeLaSesion(), 0);
}

// Every search translates dozens of queries: none of them may stay stored.
TEST_P(ServidorFSQLTest, ATranslationsRowsGoOnceRead) {
    CandidatosDelModelo();
    for (int vez = 0; vez < 3; ++vez) {
        std::string sql;
        ASSERT_TRUE(TraducirFSQL(db_, kSimilitud, &sql));
        EXPECT_FALSE(sql.empty());
        // Checked after every round and over the whole table, so rows left under any session would
        // be noticed.
        EXPECT_EQ(Contar("FSQL_QUERY"), 0);
    }
}

TRAZALIA_EN_CADA_BACKEND(ServidorFSQLTest);

}  // namespace
