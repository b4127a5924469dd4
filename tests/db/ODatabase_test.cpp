/*
 * Runs statements through ODatabase and reads their effects back through ODynaset, on each backend
 * the macro instantiates. A test sets parameters on the connection, executes a text that names
 * them with a colon, then checks the return code, the count of rows processed and the table
 * itself. Parameters and the last error are state of the connection: parameters stay set between
 * statements, while a later success clears the error. ConexionTest supplies the open connection
 * db_ and the counting helpers.
 */
#include "db/ODatabase.h"

#include <gtest/gtest.h>

#include <thread>

#include "db/CDialecto.h"
#include "db/ODynaset.h"
#include "tests/db/support/ConexionTest.h"

namespace {

// Returns a column of the first row as text, or an empty text when the query fails or has no rows.
// Parameters already set on db apply to the query.
std::string Texto(ODatabase& db, const std::string& select, const std::string& columna) {
    ODynaset consulta;
    std::string valor;
    // Open has to succeed before the end is asked about; GetFieldValue then needs a current row.
    if (consulta.Open(db, select) == 0 && !consulta.IsEOF())
        consulta.GetFieldValue(columna, &valor);
    return valor;
}

// Rows written without a column list land in the columns of the documented order.
struct FilaSinColumnas {
    const char* insert;
    const char* select;
    std::vector<std::pair<const char*, const char*>> valores;  // column, text read back
};

class OrdenColumnasTest : public ConexionTest {};

// Values are written by position and read back by column name, so two swapped columns show up as
// swapped values. The numbers within a row mostly differ for that reason: in Punto, 30 must land
// in Distancia_Real and 10 in Distancia.
TEST_P(OrdenColumnasTest, InsertWithoutColumnListFollowsTheTableOrder) {
    // The order matters: the PuntoCons case copies its row from Punto, so the Punto case has to
    // run first.
    const std::vector<FilaSinColumnas> casos = {
        {"INSERT INTO Grupo VALUES ('g', 2.5)",
         "SELECT * FROM Grupo",
         {{"Nombre", "g"}, {"Sigma", "2.5"}}},
        {"INSERT INTO Imagen VALUES ('/a/b.bmp', 12, 300, 0, 'g')",
         "SELECT * FROM Imagen",
         {{"Nombre", "/a/b.bmp"},
          {"NumPuntos", "12"},
          {"Longitud", "300"},
          {"Penalizacion", "0"},
          {"GrNombre", "g"}}},
        {"INSERT INTO Punto VALUES (1, 0, 30, 10, 45, 1, 7, 8, '/a/b.bmp')",
         "SELECT * FROM Punto",
         {{"IdPunto", "1"},
          {"Signo", "0"},
          {"Distancia_Real", "30"},
          {"Distancia", "10"},
          {"Curvatura", "45"},
          {"Orden", "1"},
          {"pixelx", "7"},
          {"pixely", "8"},
          {"INombre", "/a/b.bmp"}}},
        {"INSERT INTO PuntoCons SELECT IdPunto,Signo,Distancia,Curvatura,Orden,INombre FROM Punto",
         "SELECT * FROM PuntoCons",
         {{"IdPunto", "1"},
          {"Signo", "0"},
          {"Distancia", "10"},
          {"Curvatura", "45"},
          {"Orden", "1"},
          {"INombre", "/a/b.bmp"}}},
        {"INSERT INTO PuntoM (Orden,Signo,Distancia,Curvatura) VALUES (1, 1, 20, 60)",
         "SELECT * FROM PuntoM",
         {{"Orden", "1"}, {"Signo", "1"}, {"Distancia", "20"}, {"Curvatura", "60"}}},
        {"INSERT INTO Resultado VALUES ('/a/b.bmp', 87, 12)",
         "SELECT * FROM Resultado",
         {{"Nombre", "/a/b.bmp"}, {"Parecido", "87"}, {"NumPuntos", "12"}}},
    };
    for (const auto& caso : casos) {
        // ASSERT, because a failed insert would leave nothing to read back and would starve the
        // case that copies from it.
        ASSERT_EQ(db_.ExecuteSQL(caso.insert), 0) << caso.insert << ": " << db_.GetErrorText();
        for (const auto& [columna, esperado] : caso.valores)
            EXPECT_EQ(Texto(db_, caso.select, columna), esperado) << caso.select << " " << columna;
    }
}
TRAZALIA_EN_CADA_BACKEND(OrdenColumnasTest);

class ODatabaseTest : public ConexionTest {};

// Each name would change the statement if it were pasted into the text: by closing the literal,
// starting a comment, ending the statement or looking like another parameter. Bound as a value, it
// must come back character for character.
TEST_P(ODatabaseTest, HostileNamesStayValuesOfTheirParameter) {
    const std::vector<std::string> nombres = {"O'Brien",        "a'); DELETE FROM Grupo; --",
                                              "x' OR '1'='1",   "barra\\n\\",
                                              "/* nada */",     "punto;coma",
                                              "\"comillas\"",   ":SSQL",
                                              "ñandú \\' \\\\", "-- comentario"};
    for (const auto& nombre : nombres) {
        db_.GetParameters().Set("NOMBRE", nombre);
        ASSERT_EQ(db_.ExecuteSQL("INSERT INTO Grupo VALUES (:NOMBRE, 1)"), 0) << nombre;
        // One row per insert: the name with a DELETE in it must not have run as a second
        // statement.
        EXPECT_EQ(db_.GetRowsProcessed(), 1);
    }
    // Counted before any deletion, so names that were merged or altered into one another would be
    // noticed.
    EXPECT_EQ(Contar("Grupo"), static_cast<int>(nombres.size()));
    for (const auto& nombre : nombres) {
        db_.GetParameters().Set("NOMBRE", nombre);
        EXPECT_EQ(Texto(db_, "SELECT Nombre FROM Grupo WHERE Nombre = :NOMBRE", "Nombre"), nombre);
        // Deleting by the same parameter must hit exactly one row, which proves that the
        // comparison uses the full name and that no quote in it widens the condition.
        ASSERT_EQ(db_.ExecuteSQL("DELETE FROM Grupo WHERE Nombre = :NOMBRE"), 0);
        EXPECT_EQ(db_.GetRowsProcessed(), 1) << nombre;
    }
    EXPECT_EQ(Contar("Grupo"), 0);
}

TEST_P(ODatabaseTest, ParametersTheTextDoesNotNameAreIgnored) {
    // Both parameters stay set for the two statements below. The first names neither and the
    // second only SSQL, so only what a text names may be bound.
    db_.GetParameters().Add("SSQL", std::string("texto"));
    db_.GetParameters().Add("NUMERR", 0LL);
    EXPECT_EQ(db_.ExecuteSQL("INSERT INTO Grupo VALUES ('g', 1)"), 0) << db_.GetErrorText();
    EXPECT_EQ(db_.ExecuteSQL("INSERT INTO Grupo VALUES (:SSQL, 2)"), 0) << db_.GetErrorText();
    EXPECT_EQ(Contar("Grupo"), 2);
}

TEST_P(ODatabaseTest, ParameterNamesMatchRegardlessOfCase) {
    // Added in mixed case and named in capitals in the text.
    db_.GetParameters().Add("Nombre", std::string("g"));
    EXPECT_EQ(db_.ExecuteSQL("INSERT INTO Grupo VALUES (:NOMBRE, 1)"), 0) << db_.GetErrorText();
    EXPECT_EQ(Contar("Grupo"), 1);
}

TEST_P(ODatabaseTest, AMissingParameterFailsWithoutRunning) {
    // The missing name is found before the statement reaches the database, so the error is the
    // class's own, its text gives the name, and the table stays empty.
    EXPECT_EQ(db_.ExecuteSQL("INSERT INTO Grupo VALUES (:FALTA, 1)"), ODatabase::kErrorParametro);
    EXPECT_EQ(db_.ErrorNumber(), ODatabase::kErrorParametro);
    EXPECT_NE(db_.GetErrorText().find("FALTA"), std::string::npos);
    EXPECT_EQ(Contar("Grupo"), 0);
}

TEST_P(ODatabaseTest, ARepeatedTextBindsTheCurrentValues) {
    for (long long i = 1; i <= 5; ++i) {
        // The text stays the same while the value changes, so whatever is kept for a repeated text
        // must not keep the value too.
        db_.GetParameters().Set("ID", i);
        ASSERT_EQ(db_.ExecuteSQL("INSERT INTO Punto (IdPunto, INombre) VALUES (:ID, 'x')"), 0)
            << db_.GetErrorText();
    }
    // The values so far were integers; this one is a string. The statement must accept it and
    // store the number 6, which makes the sum 1 + 2 + 3 + 4 + 5 + 6 = 21.
    db_.GetParameters().Set("ID", std::string("6"));  // another kind, same text
    ASSERT_EQ(db_.ExecuteSQL("INSERT INTO Punto (IdPunto, INombre) VALUES (:ID, 'x')"), 0)
        << db_.GetErrorText();
    EXPECT_EQ(Entero("SELECT SUM(IdPunto) AS s FROM Punto", "s"), 21);
    EXPECT_EQ(Contar("Punto"), 6);
}

TEST_P(ODatabaseTest, RowsProcessedCountsTheRowsTouched) {
    ASSERT_EQ(db_.ExecuteSQL("INSERT INTO Imagen VALUES ('a', 3, 10, 0, 'g')"), 0);
    ASSERT_EQ(db_.ExecuteSQL("INSERT INTO Imagen VALUES ('b', 3, 10, 0, 'g')"), 0);
    ASSERT_EQ(db_.ExecuteSQL("INSERT INTO Imagen VALUES ('c', 4, 10, 0, 'h')"), 0);
    // Two of the three images belong to group g, so two rows are copied.
    ASSERT_EQ(db_.ExecuteSQL("INSERT INTO Resultado SELECT Nombre, 0, NumPuntos FROM Imagen "
                             "WHERE GrNombre = 'g'"),
              0);
    EXPECT_EQ(db_.GetRowsProcessed(), 2);
    // The column already holds 0 in all three rows; rows matched are counted, not values changed.
    ASSERT_EQ(db_.ExecuteSQL("UPDATE Imagen SET Penalizacion = 0"), 0);
    EXPECT_EQ(db_.GetRowsProcessed(), 3);
    // Matching nothing is a success with a count of 0, and the 3 of the previous statement must
    // not linger.
    ASSERT_EQ(db_.ExecuteSQL("DELETE FROM Imagen WHERE Nombre = 'nadie'"), 0);
    EXPECT_EQ(db_.GetRowsProcessed(), 0);
}

TEST_P(ODatabaseTest, ASecondGroupOfTheSameNameIsRefused) {
    ASSERT_EQ(db_.ExecuteSQL("INSERT INTO Grupo VALUES ('g', 1)"), 0);
    EXPECT_NE(db_.ExecuteSQL("INSERT INTO Grupo VALUES ('g', 2)"), 0);
    EXPECT_NE(db_.ErrorNumber(), 0);
    EXPECT_FALSE(db_.GetErrorText().empty());
    // A statement that succeeds after a refused one works normally and resets the error number.
    EXPECT_EQ(db_.ExecuteSQL("INSERT INTO Grupo VALUES ('h', 2)"), 0);
    EXPECT_EQ(db_.ErrorNumber(), 0);
}

TEST_P(ODatabaseTest, UniqueIndexesRefuseDuplicates) {
    // Each text is run twice: the first time must succeed, so that the second can fail only
    // because the key is taken.
    const std::vector<std::string> dobles = {
        "INSERT INTO Imagen VALUES ('a', 3, 10, 0, 'g')",
        "INSERT INTO Punto (IdPunto, INombre) VALUES (7, 'a')"};
    for (const auto& insert : dobles) {
        ASSERT_EQ(db_.ExecuteSQL(insert), 0) << insert;
        EXPECT_NE(db_.ExecuteSQL(insert), 0) << insert;
    }
}

TEST_P(ODatabaseTest, TheRegisteredBlockRunsInProcess) {
    std::string recibido;
    // The block captures recibido by reference, so it may run only while this test body is alive.
    // It gets its input and leaves its result through the connection's parameters, and its 0 is
    // what ExecuteSQL returns.
    db_.RegistrarProcedimiento(db_.Dialecto().LlamadaFSQL2SQL(), [&](ODatabase& db) {
        recibido = db.GetParameters().GetText("SSQL");
        db.GetParameters().Set("NUMERR", 7LL);
        return 0;
    });
    db_.GetParameters().Add("SSQL", std::string("SELECT Nombre FROM Imagen"));
    db_.GetParameters().Add("NUMERR", 0LL);
    // Blanks before the call and a newline after it must not keep the text from being recognised
    // as the registered one.
    EXPECT_EQ(db_.ExecuteSQL("  " + db_.Dialecto().LlamadaFSQL2SQL() + "\n"), 0);
    EXPECT_EQ(recibido, "SELECT Nombre FROM Imagen");
    EXPECT_EQ(db_.GetParameters().GetInteger("NUMERR"), 7);
}

TEST_P(ODatabaseTest, SessionIdIsStableAndDiffersBetweenConnections) {
    ODatabase otra;
    // Opened on the same database, so only the connection can make the two identifiers differ.
    ASSERT_EQ(otra.Open(base_->Nombre(), base_->Usuario(), base_->Contrasena()), 0);
    const std::string consulta = "SELECT USERENV('SESSIONID') AS s FROM FAM";
    int propia = Entero(consulta, "s");
    EXPECT_GT(propia, 0);
    EXPECT_EQ(Entero(consulta, "s"), propia);
    ODynaset ajena;
    ASSERT_EQ(ajena.Open(otra, consulta), 0);
    int suya = 0;
    ajena.GetFieldValue("S", &suya);
    EXPECT_GT(suya, 0);
    EXPECT_NE(suya, propia);
}

TEST_P(ODatabaseTest, CallsFromTwoThreadsAreSerialised) {
    // Inserts 100 points and opens a cursor after each one, so writes and reads of both threads
    // mix on one connection. The results are not checked here; a lost insert shows in the final
    // count.
    auto insertar = [this](int desde) {
        for (int i = desde; i < desde + 100; ++i) {
            db_.ExecuteSQL("INSERT INTO Punto (IdPunto, INombre) VALUES (" + std::to_string(i) +
                           ", 'x')");
            ODynaset lectura;
            lectura.Open(db_, "SELECT COUNT(*) AS n FROM Punto");
        }
    };
    // The ranges 1000 to 1099 and 0 to 99 do not overlap, so the unique index refuses none of the
    // rows and 100 + 100 = 200 are expected.
    std::thread otro(insertar, 1000);
    insertar(0);
    // The other thread has to finish before the count, and a std::thread must be joined before it
    // is destroyed.
    otro.join();
    EXPECT_EQ(Contar("Punto"), 200);
}

TEST_P(ODatabaseTest, AClosedConnectionRefusesStatements) {
    db_.Close();
    EXPECT_FALSE(db_.IsOpen());
    EXPECT_EQ(db_.ExecuteSQL("DELETE FROM Grupo"), ODatabase::kErrorSinConexion);
    ODynaset consulta;
    // The cursor reports the failure and is at its end, so a loop over it stops at once.
    EXPECT_NE(consulta.Open(db_, "SELECT * FROM Grupo"), 0);
    EXPECT_TRUE(consulta.IsEOF());
}

TEST_P(ODatabaseTest, ScriptsRunAsOneUnit) {
    // The first insert is valid and the second names a table that does not exist; the row of the
    // first must be undone with it.
    EXPECT_NE(db_.ExecuteScript("INSERT INTO Grupo VALUES ('a', 1); INSERT INTO Nada VALUES (1);"),
              0);
    EXPECT_EQ(Contar("Grupo"), 0);
}

TRAZALIA_EN_CADA_BACKEND(ODatabaseTest);

}  // namespace
