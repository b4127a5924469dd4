/*
 * Opens cursors with ODynaset on a live connection and checks how rows are walked, converted and
 * ended. The usual path is Open, then a loop that tests IsEOF, reads with GetFieldValue and calls
 * MoveNext. Open leaves the cursor on the first row, or at its end when there is none or the query
 * fails, so the same loop serves all these cases. Statements run on the connection while a cursor
 * is open do not change the rows it walks.
 */
#include "db/ODynaset.h"

#include <gtest/gtest.h>

#include "tests/db/support/ConexionTest.h"

namespace {

class ODynasetTest : public ConexionTest {};

TEST_P(ODynasetTest, ACursorThatCannotOpenIsAtItsEndAtOnce) {
    // The failures are of different kinds: an unknown column, an unknown table, broken syntax and
    // a parameter that was never set.
    const std::vector<std::string> fallidas = {"SELECT Nada FROM Grupo", "SELECT * FROM NoExiste",
                                               "SELEC mal escrito", "SELECT :FALTA AS x FROM FAM"};
    for (const auto& select : fallidas) {
        ODynaset consulta;
        EXPECT_NE(consulta.Open(db_, select), 0) << select;
        EXPECT_TRUE(consulta.IsEOF()) << select;
        EXPECT_NE(consulta.ErrorNumber(), 0) << select;
        EXPECT_FALSE(consulta.GetErrorText().empty()) << select;
        // A failed read must leave the target as it was, so a caller's default value survives; the
        // 5 is there to show it.
        int valor = 5;
        EXPECT_NE(consulta.GetFieldValue("Nombre", &valor), 0);
        EXPECT_EQ(valor, 5);
        // Moving on from a cursor that never opened is allowed and changes nothing.
        consulta.MoveNext();
        EXPECT_TRUE(consulta.IsEOF());
    }
    // The connection goes on working after the failures.
    EXPECT_EQ(db_.ExecuteSQL("INSERT INTO Grupo VALUES ('g', 1)"), 0) << db_.GetErrorText();
}

TEST_P(ODynasetTest, ColumnsMatchRegardlessOfCaseAndConvert) {
    ASSERT_EQ(db_.ExecuteSQL("INSERT INTO Grupo VALUES ('g', 2.75)"), 0);
    // Longitud and GrNombre are NULL, to be read further down as a number and as a text.
    ASSERT_EQ(db_.ExecuteSQL("INSERT INTO Imagen VALUES ('/x/42.bmp', 12, NULL, 0, NULL)"), 0);
    ODynaset grupo;
    ASSERT_EQ(grupo.Open(db_, "SELECT Nombre, Sigma FROM Grupo"), 0) << grupo.GetErrorText();
    ASSERT_FALSE(grupo.IsEOF());
    double sigma = 0;
    std::string texto;
    int entero = 0;
    EXPECT_EQ(grupo.GetFieldValue("SIGMA", &sigma), 0);
    EXPECT_DOUBLE_EQ(sigma, 2.75);
    EXPECT_EQ(grupo.GetFieldValue("sigma", &texto), 0);
    EXPECT_EQ(texto, "2.75");
    // The same column is read as a double, as a text and now as an integer, which rounds 2.75 to 3
    // and does not cut it to 2.
    EXPECT_EQ(grupo.GetFieldValue("Sigma", &entero), 0);
    EXPECT_EQ(entero, 3);
    EXPECT_EQ(grupo.GetFieldValue("nOmBrE", &texto), 0);
    EXPECT_EQ(texto, "g");
    EXPECT_EQ(grupo.GetFieldValue("NoHay", &texto), ODatabase::kErrorColumna);

    ODynaset imagen;
    // NumPuntos * 2 is a computed column that exists only under its alias, so it has to be found
    // by that name.
    ASSERT_EQ(imagen.Open(db_,
                          "SELECT NumPuntos, Longitud, GrNombre, NumPuntos * 2 AS Doble, "
                          "Nombre FROM Imagen"),
              0);
    EXPECT_EQ(imagen.GetFieldValue("numpuntos", &texto), 0);
    EXPECT_EQ(texto, "12");
    EXPECT_EQ(imagen.GetFieldValue("DOBLE", &entero), 0);
    EXPECT_EQ(entero, 24);
    // entero still holds 24 from the previous read, so the 0 shows that a NULL is written as zero
    // and returns success, not that the target was left alone.
    EXPECT_EQ(imagen.GetFieldValue("Longitud", &entero), 0);
    EXPECT_EQ(entero, 0);  // NULL
    // Likewise, texto held "12", and a NULL replaces it with the empty text.
    EXPECT_EQ(imagen.GetFieldValue("GrNombre", &texto), 0);
    EXPECT_EQ(texto, "");  // NULL
}

// Averages come back as the backend's decimal type; integers round to the
// nearest, an exact half to even.
TEST_P(ODynasetTest, AggregatesReadAsNumbers) {
    // The averages are (70 + 75) / 2 = 72.5 and (73 + 74) / 2 = 73.5, two exact halves with an
    // even neighbour on opposite sides.
    for (const char* fila : {"('a', 70, 1)", "('a', 75, 1)", "('b', 73, 1)", "('b', 74, 1)"})
        ASSERT_EQ(db_.ExecuteSQL(std::string("INSERT INTO Resultado VALUES ") + fila), 0);
    ODynaset consulta;
    ASSERT_EQ(consulta.Open(db_,
                            "SELECT Nombre, AVG(Parecido) AS Parec, COUNT(*) AS n "
                            "FROM Resultado GROUP BY Nombre ORDER BY Nombre"),
              0)
        << consulta.GetErrorText();
    // 72.5 goes down to 72 and 73.5 goes up to 74. Rounding halves up would give 73 for the first,
    // and cutting would give 73 for the second.
    for (auto [media, redondeo] : {std::pair{72.5, 72}, std::pair{73.5, 74}}) {
        ASSERT_FALSE(consulta.IsEOF());
        double real = 0;
        int entero = 0, n = 0;
        EXPECT_EQ(consulta.GetFieldValue("PAREC", &real), 0);
        EXPECT_DOUBLE_EQ(real, media);
        EXPECT_EQ(consulta.GetFieldValue("parec", &entero), 0);
        EXPECT_EQ(entero, redondeo);
        EXPECT_EQ(consulta.GetFieldValue("N", &n), 0);
        EXPECT_EQ(n, 2);
        consulta.MoveNext();
    }
}

TEST_P(ODynasetTest, WalksEveryRowOnceInOrder) {
    for (int i = 1; i <= 5; ++i)
        ASSERT_EQ(db_.ExecuteSQL("INSERT INTO PuntoM (Orden,Signo,Distancia,Curvatura) VALUES (" +
                                 std::to_string(i) + ", 0, 1, 2)"),
                  0);
    ODynaset consulta;
    ASSERT_EQ(consulta.Open(db_, "SELECT Orden FROM PuntoM ORDER BY Orden"), 0);
    std::vector<int> vistos;
    for (; !consulta.IsEOF(); consulta.MoveNext()) {
        int orden = 0;
        consulta.GetFieldValue("Orden", &orden);
        vistos.push_back(orden);
    }
    // Comparing the whole list catches a row that is skipped, repeated or out of order.
    EXPECT_EQ(vistos, (std::vector<int>{1, 2, 3, 4, 5}));
    int valor = 0;
    // After the last MoveNext there is no current row, which has an error of its own, apart from
    // the one for an unknown column.
    EXPECT_EQ(consulta.GetFieldValue("Orden", &valor), ODatabase::kErrorSinFila);
}

// Every row's texts share one buffer: each reads back whole, whatever its length.
TEST_P(ODynasetTest, TextsOfEveryRowReadBackWhole) {
    // Lengths 0, 1, 40, 5000 and 6: an empty text next to a very long one would expose a wrong
    // offset or a buffer that moved as it grew.
    const std::vector<std::string> nombres = {"", "a", std::string(40, 'b'), std::string(5000, 'c'),
                                              "12.5 d"};
    // The index is stored in Parecido, so ordering by that column brings the names back in the
    // order of the list.
    for (std::size_t i = 0; i < nombres.size(); ++i)
        ASSERT_EQ(db_.ExecuteSQL("INSERT INTO Resultado VALUES ('" + nombres[i] + "', " +
                                 std::to_string(i) + ", 1)"),
                  0);
    ODynaset consulta;
    ASSERT_EQ(consulta.Open(db_, "SELECT Nombre, Parecido FROM Resultado ORDER BY Parecido"), 0);
    std::vector<std::string> leidos;
    // emplace_back returns a reference to the new empty string, and the cursor writes straight
    // into it.
    for (; !consulta.IsEOF(); consulta.MoveNext())
        consulta.GetFieldValue("Nombre", &leidos.emplace_back());
    EXPECT_EQ(leidos, nombres);
    // The same object is opened again after reaching its end, which starts a new result on its
    // first row.
    ASSERT_EQ(consulta.Open(db_, "SELECT Nombre FROM Resultado WHERE Parecido = 4"), 0);
    double numero = 0;
    // Read as a number, "12.5 d" gives the number it begins with, and the rest is ignored.
    consulta.GetFieldValue("Nombre", &numero);
    EXPECT_EQ(numero, 12.5);
}

TEST_P(ODynasetTest, AnEmptyResultIsAtItsEndWithoutError) {
    ODynaset consulta;
    // No rows is no failure: the cursor is at its end as after an error, so only the error number
    // tells the two apart.
    EXPECT_EQ(consulta.Open(db_, "SELECT Nombre FROM Grupo"), 0);
    EXPECT_TRUE(consulta.IsEOF());
    EXPECT_EQ(consulta.ErrorNumber(), 0);
}

TEST_P(ODynasetTest, ACursorKeepsTheRowsItOpenedWith) {
    for (int i = 1; i <= 3; ++i)
        ASSERT_EQ(
            db_.ExecuteSQL("INSERT INTO Resultado VALUES ('r" + std::to_string(i) + "', 50, 3)"),
            0);
    ODynaset consulta;
    ASSERT_EQ(consulta.Open(db_, "SELECT Nombre FROM Resultado"), 0);
    int filas = 0;
    for (; !consulta.IsEOF(); consulta.MoveNext()) {
        ++filas;
        // Each pass adds a row to the table being read. A cursor that saw them would find a new
        // row every time and might never end; this one stops after the 3 it opened with.
        ASSERT_EQ(db_.ExecuteSQL("INSERT INTO Resultado VALUES ('nueva', 1, 1)"), 0);
    }
    EXPECT_EQ(filas, 3);
}

TEST_P(ODynasetTest, BoundParametersFilterTheCursor) {
    // Pasted into the text, this value would make the condition true for each row and return the
    // image of group a. Bound, it is merely the name of a group that does not exist.
    db_.GetParameters().Add("GRUPO", std::string("b' OR 'x'='x"));
    ASSERT_EQ(db_.ExecuteSQL("INSERT INTO Imagen VALUES ('a', 3, 10, 0, 'a')"), 0);
    ODynaset consulta;
    ASSERT_EQ(consulta.Open(db_, "SELECT Nombre FROM Imagen WHERE GrNombre = :GRUPO"), 0);
    EXPECT_TRUE(consulta.IsEOF());
}

TRAZALIA_EN_CADA_BACKEND(ODynasetTest);

}  // namespace
