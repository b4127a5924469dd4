/*
 * Checks the installed schema of a collection on each backend: dictionary look-ups by table and
 * column name, the margin rows in FAM, the refusal to install twice, and the dialect's row limit.
 * The dictionary queries use Oracle's view names, user_objects and user_tab_columns, and must run
 * unchanged. FAM is keyed by the ids those queries return, so the margin tests first turn names
 * into ids and then read or update FAM with them. If the look-ups break, the margin tests fail as
 * well.
 */
#include "db/CEsquema.h"

#include <gtest/gtest.h>

#include "db/CDialecto.h"
#include "tests/db/support/ConexionTest.h"

namespace {

class CEsquemaTest : public ConexionTest {
protected:
    int Objeto(const std::string& tabla) {
        return Entero("SELECT object_id FROM user_objects WHERE object_name='" + tabla + "'",
                      "object_id");
    }
    int Columna(const std::string& tabla, const std::string& columna) {
        return Entero("SELECT column_id FROM user_tab_columns WHERE " +
                          std::string("table_name = '") + tabla + "' AND column_name = '" +
                          columna + "'",
                      "column_id");
    }
};

// The configuration's six look-ups, as it writes them.
TEST_P(CEsquemaTest, TheConfigurationDictionaryLookupsRunAsWritten) {
    // The number beside each query is the expected column position. For the two object queries the
    // 0 is only a filler, because an object id has no fixed value. DISTANCIA is column 4 of PUNTO
    // but column 3 of PUNTOCONS, so a position can't be carried from one table to the other.
    const std::vector<std::pair<std::string, int>> consultas = {
        {"SELECT object_id FROM user_objects WHERE object_name='PUNTO'", 0},
        {"SELECT column_id FROM user_tab_columns WHERE table_name = 'PUNTO' AND column_name= "
         "'DISTANCIA'",
         4},
        {"SELECT column_id FROM user_tab_columns WHERE table_name = 'PUNTO' AND column_name = "
         "'CURVATURA'",
         5},
        {"SELECT object_id FROM user_objects WHERE object_name='PUNTOCONS'", 0},
        {"SELECT column_id FROM user_tab_columns WHERE table_name = 'PUNTOCONS' AND column_name= "
         "'DISTANCIA'",
         3},
        {"SELECT column_id FROM user_tab_columns WHERE table_name = 'PUNTOCONS' AND column_name = "
         "'CURVATURA'",
         4},
    };
    for (const auto& [consulta, columna] : consultas) {
        // The kind of query decides both which result field is read and how strict the check is:
        // an object id need only be positive, a column id must match exactly.
        bool esObjeto = consulta.find("user_objects") != std::string::npos;
        int valor = Entero(consulta, esObjeto ? "object_id" : "column_id");
        if (esObjeto)
            EXPECT_GT(valor, 0) << consulta;
        else
            EXPECT_EQ(valor, columna) << consulta;
    }
    // The ids must differ, or the FAM rows of the two tables would share the same OBJ# and their
    // margins would mix.
    EXPECT_NE(Objeto("PUNTO"), Objeto("PUNTOCONS"));
}

struct Margen {
    const char* tabla;
    const char* columna;
    int margen;
    int much;
};

TEST_P(CEsquemaTest, TheFuzzyMarginsAreInstalled) {
    // In each row much is margen plus one, as in 70 and 71 or 1 and 2. A column added to the
    // installed margins needs a row here too, since the total is compared below.
    const std::vector<Margen> margenes = {
        {"PUNTO", "CURVATURA", 70, 71},     {"PUNTO", "DISTANCIA", 70, 71},
        {"PUNTO", "SIGNO", 1, 2},           {"PUNTO", "DISTANCIA_REAL", 50, 51},
        {"PUNTOCONS", "CURVATURA", 70, 71}, {"PUNTOCONS", "DISTANCIA", 70, 71},
        {"PUNTOCONS", "SIGNO", 1, 2},
    };
    for (const auto& m : margenes) {
        // OBJ# and COL# stay in double quotes because # can't be part of a bare identifier in
        // SQLite or PostgreSQL.
        std::string donde = " WHERE \"OBJ#\" = " + std::to_string(Objeto(m.tabla)) +
                            " AND \"COL#\" = " + std::to_string(Columna(m.tabla, m.columna));
        EXPECT_EQ(Entero("SELECT Margen FROM FAM " + donde, "Margen"), m.margen) << m.columna;
        EXPECT_EQ(Entero("SELECT Much FROM FAM " + donde, "Much"), m.much) << m.columna;
    }
    // The loop proves that the listed rows exist; the count proves that FAM holds no others.
    EXPECT_EQ(Contar("FAM"), static_cast<int>(margenes.size()));
}

// The configuration's margin statements, with its spacing, change one row each.
TEST_P(CEsquemaTest, TheMarginStatementsRunAsWritten) {
    int punto = Objeto("PUNTO");
    int curvatura = Columna("PUNTO", "CURVATURA");
    std::string update =
        "UPDATE FAM SET Margen = 40, Much = 41 WHERE \"OBJ#\" = " + std::to_string(punto) +
        " AND \"COL#\"  = " + std::to_string(curvatura);
    ASSERT_EQ(db_.ExecuteSQL(update), 0) << db_.GetErrorText();
    // Exactly one row shows that the pair of ids picks out a single column's margins.
    EXPECT_EQ(db_.GetRowsProcessed(), 1);
    EXPECT_EQ(Entero("SELECT Margen FROM FAM WHERE \"OBJ#\" = " + std::to_string(punto) +
                         " AND \"COL#\" = " + std::to_string(curvatura),
                     "Margen"),
              40);
}

TEST_P(CEsquemaTest, InstallingIntoACollectionIsRefusedAndChangesNothing) {
    // The row acts as a witness: an installation that recreated the tables would lose it.
    ASSERT_EQ(db_.ExecuteSQL("INSERT INTO Grupo VALUES ('g', 1)"), 0);
    EXPECT_EQ(CEsquema::Instalar(db_), CEsquema::kEsquemaPresente);
    EXPECT_EQ(Contar("Grupo"), 1);
    EXPECT_TRUE(CEsquema::Presente(db_));
    EXPECT_FALSE(CEsquema::Vacia(db_));
}

TEST_P(CEsquemaTest, ALimitedSelectKeepsTheFirstRows) {
    // Four rows against a limit of two, so a limit that had no effect would give 4 below.
    for (int i = 1; i <= 4; ++i)
        ASSERT_EQ(
            db_.ExecuteSQL("INSERT INTO Resultado VALUES ('r', " + std::to_string(i) + ", 1)"), 0);
    ODynaset consulta;
    ASSERT_EQ(consulta.Open(db_, db_.Dialecto().LimitarFilas(
                                     "SELECT Parecido FROM Resultado ORDER BY Parecido DESC", 2)),
              0);
    int filas = 0;
    for (; !consulta.IsEOF(); consulta.MoveNext()) ++filas;
    EXPECT_EQ(filas, 2);
}

TRAZALIA_EN_CADA_BACKEND(CEsquemaTest);

}  // namespace
