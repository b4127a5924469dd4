/*
 * Pins the exact text of two fuzzy SQL queries, one comparing a whole contour under a rotation and
 * one looking for a run of points from a given position, plus the group condition that is handed
 * to both as ready-made text. Whole queries are compared character by character, so spacing,
 * parentheses and the order of the conditions count as much as the values. Nothing is run against
 * a database.
 */
#include "search/TextoFSQL.h"

#include <gtest/gtest.h>

namespace {

// Curvature, distance and sign, in that order: {40, 30, 0} becomes Curvatura 40, Distancia 30 and
// Signo 0 below.
const std::vector<ValoresTermino> kTresPuntos = {{40, 30, 0}, {25, 45, 1}, {60, 25, 0}};

TEST(TextoFSQL, ModeloDeTresPuntosSinRotar) {
    EXPECT_EQ(TextoConsultaSimilitud(kTresPuntos, 0, "", true),
              "SELECT Nombre,AVG(CDEG(*)) * 100 AS Parec FROM Imagen,PuntoCons WHERE Nombre = "
              "INombre AND ((Curvatura FEQ 40 THOLD 0 AND Distancia FEQ 30 THOLD 0 AND Signo FEQ 0 "
              "THOLD 0 AND Orden = 1) OR (Orden = 2 AND Curvatura FEQ 25 THOLD 0 AND Distancia FEQ "
              "45 THOLD 0 AND Signo FEQ 1 THOLD 0) OR (Orden = 3 AND Curvatura FEQ 60 THOLD 0 AND "
              "Distancia FEQ 25 THOLD 0 AND Signo FEQ 0 THOLD 0)) GROUP BY Nombre ORDER BY Nombre");
}

// Rotation moves the values while Orden keeps counting from 1: Orden 1 takes the point at index 1,
// Orden 2 index 2, and Orden 3 wraps round to index 0. The false argument drops the ORDER BY.
TEST(TextoFSQL, RotacionUnoComparaLosPuntosDosTresUno) {
    EXPECT_EQ(TextoConsultaSimilitud(kTresPuntos, 1, "", false),
              "SELECT Nombre,AVG(CDEG(*)) * 100 AS Parec FROM Imagen,PuntoCons WHERE Nombre = "
              "INombre AND ((Curvatura FEQ 25 THOLD 0 AND Distancia FEQ 45 THOLD 0 AND Signo FEQ 1 "
              "THOLD 0 AND Orden = 1) OR (Orden = 2 AND Curvatura FEQ 60 THOLD 0 AND Distancia FEQ "
              "25 THOLD 0 AND Signo FEQ 0 THOLD 0) OR (Orden = 3 AND Curvatura FEQ 40 THOLD 0 AND "
              "Distancia FEQ 30 THOLD 0 AND Signo FEQ 0 THOLD 0)) GROUP BY Nombre");
}

TEST(TextoFSQL, UnSoloPuntoLlevaElOrdenAlFinalYNingunOr) {
    EXPECT_EQ(TextoConsultaSimilitud({{7, 100, 1}}, 0, "", true),
              "SELECT Nombre,AVG(CDEG(*)) * 100 AS Parec FROM Imagen,PuntoCons WHERE Nombre = "
              "INombre AND ((Curvatura FEQ 7 THOLD 0 AND Distancia FEQ 100 THOLD 0 AND Signo FEQ 1 "
              "THOLD 0 AND Orden = 1)) GROUP BY Nombre ORDER BY Nombre");
}

// Position 3 becomes MOD(2,NumPuntos) + 1 and the next point MOD(3,NumPuntos) + 1, so in an image
// of 3 points the pattern matches orders 3 and 1, wrapping past the end. The last point's
// distance, 80, is left out of the text.
TEST(TextoFSQL, PatronDeDosPuntosEnLaPosicionTres) {
    EXPECT_EQ(TextoConsultaPatron({{40, 120, 0}, {25, 80, 1}}, 3, ""),
              "SELECT Nombre,AVG(CDEG(*)) * 100 AS Parec FROM Imagen,Punto WHERE Nombre = INombre "
              "AND NumPuntos >= 3 AND ((Curvatura FEQ 40 THOLD 0 AND Distancia_real FEQ 120 THOLD "
              "0 AND Signo FEQ 0 THOLD 0 AND Orden = MOD(2,NumPuntos) + 1) OR (Orden = "
              "MOD(3,NumPuntos) + 1 AND Curvatura FEQ 25 THOLD 0 AND Signo FEQ 1 THOLD 0)) GROUP "
              "BY Nombre");
}

// A single point is also the last one, so its 120 does not appear.
TEST(TextoFSQL, PatronDeUnPuntoSinDistanciaYConElMayorDeNyB) {
    EXPECT_EQ(TextoConsultaPatron({{40, 120, 0}}, 1, ""),
              "SELECT Nombre,AVG(CDEG(*)) * 100 AS Parec FROM Imagen,Punto WHERE Nombre = INombre "
              "AND NumPuntos >= 1 AND ((Curvatura FEQ 40 THOLD 0 AND Signo FEQ 0 THOLD 0 AND Orden "
              "= MOD(0,NumPuntos) + 1)) GROUP BY Nombre");
}

TEST(TextoFSQL, GrupoConComillaVaComoLiteralConLaComillaDoblada) {
    const std::string condicion = CondicionGrupoFSQL("D'Artagnan's");
    EXPECT_EQ(condicion, " AND GrNombre = 'D''Artagnan''s'");
    // One point at position 2 needs NumPuntos >= 2, the larger of the two numbers. The condition
    // brings its own leading AND and must sit outside the parentheses that hold the OR, or it
    // would restrict only one of the points.
    EXPECT_NE(TextoConsultaPatron({{40, 120, 0}}, 2, condicion)
                  .find(" AND NumPuntos >= 2 AND GrNombre = 'D''Artagnan''s' AND (("),
              std::string::npos);
    EXPECT_NE(TextoConsultaSimilitud({{40, 12, 0}}, 0, condicion, true)
                  .find("WHERE Nombre = INombre AND GrNombre = 'D''Artagnan''s' AND (("),
              std::string::npos);
    EXPECT_EQ(CondicionGrupoFSQL(std::nullopt), "");
}

}  // namespace
