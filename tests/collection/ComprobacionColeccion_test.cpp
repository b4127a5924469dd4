// The check of `bd comprobar`: a sound collection has no problems, and each
// corruption made by hand is found and told in Spanish.

#include "collection/ComprobacionColeccion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "tests/collection/EntornoColeccion.h"
#include "tests/db/support/CFallosInyectados.h"

namespace {

// Starts each test from a small sound collection: group g with one image that claims two points
// and has points 1 and 2. The numbers in the expected problems follow from these rows.
class ComprobacionColeccionTest : public ColeccionTest {
protected:
    void SetUp() override {
        ColeccionTest::SetUp();
        if (IsSkipped()) return;
        // Values go in by column position, so a change to the tables' columns must be followed
        // here. The 2 in the Imagen row must match the number of Punto rows.
        for (const char* sql :
             {"INSERT INTO Grupo VALUES ('g', 2)",
              "INSERT INTO Imagen VALUES ('/a/uno.bmp', 2, 100, 0, 'g')",
              "INSERT INTO Punto VALUES (1, 1, 10, 10, 50, 1, 3, 4, '/a/uno.bmp')",
              "INSERT INTO Punto VALUES (2, 0, 20, 20, 60, 2, 5, 6, '/a/uno.bmp')"})
            ASSERT_EQ(Bd().ExecuteSQL(sql), 0) << sql << Bd().GetErrorText();
    }
    // Compares the whole sentence, so wording and quotes are tested too. Other problems may stand
    // beside it: renaming the image orphans its points and also leaves the renamed image claiming
    // two points it no longer has.
    bool Encuentra(const ComprobacionColeccion& c, const std::string& problema) {
        return std::find(c.problemas.begin(), c.problemas.end(), problema) != c.problemas.end();
    }
};

TEST_P(ComprobacionColeccionTest, ASoundCollectionHasNoProblems) {
    const auto comprobacion = ComprobarColeccion(Bd());
    EXPECT_FALSE(comprobacion.fallo) << Bd().GetErrorText();
    // The streamed front() is evaluated only if the assertion fails, when the list is not empty.
    EXPECT_TRUE(comprobacion.problemas.empty()) << comprobacion.problemas.front();
    // Only the start of the summary is compared; the rest may vary with the dialect it is given.
    EXPECT_EQ(ResumenComprobacion(comprobacion, Bd().Dialecto())
                  .rfind("Comprobación terminada: sin problemas", 0),
              0u);
}

TEST_P(ComprobacionColeccionTest, EachCorruptionIsFoundAndTold) {
    struct Caso {
        std::vector<std::string> sql;
        std::string problema;
    };
    // A NULL count is told as 0. The index on IdPunto is dropped before both points get the number
    // 1, which it would otherwise refuse. The negative sigma shows that the check is for positive
    // values, not just for zero.
    const std::vector<Caso> casos{
        {{"UPDATE Imagen SET NumPuntos = 5"},
         "La imagen «/a/uno.bmp» dice tener 5 puntos y tiene 2 en Punto."},
        {{"UPDATE Imagen SET NumPuntos = NULL"},
         "La imagen «/a/uno.bmp» dice tener 0 puntos y tiene 2 en Punto."},
        {{"DROP INDEX Punto_IdPunto", "UPDATE Punto SET IdPunto = 1"},
         "El IdPunto 1 está repetido en 2 puntos."},
        {{"INSERT INTO Punto VALUES (9, 1, 1, 1, 1, 1, 0, 0, '/b/otra.bmp')"},
         "Hay puntos de la imagen «/b/otra.bmp», que no existe (1 en Punto)."},
        {{"UPDATE Imagen SET Nombre = '/a/dos.bmp'"},
         "Hay puntos de la imagen «/a/uno.bmp», que no existe (2 en Punto)."},
        {{"INSERT INTO Grupo VALUES ('', 1)"}, "Hay un grupo sin nombre."},
        {{"INSERT INTO Imagen VALUES ('', 0, 0, 0, 'g')"},
         "Hay una imagen sin nombre en el grupo «g»."},
        {{"UPDATE Grupo SET Sigma = 0"}, "El grupo «g» tiene una sigma que no es positiva (0)."},
        {{"UPDATE Grupo SET Sigma = -1.5"},
         "El grupo «g» tiene una sigma que no es positiva (-1.5)."},
    };
    for (const auto& caso : casos) {
        // Each case runs in its own transaction, and the check uses the same connection, so it
        // sees the damage before any commit.
        ASSERT_EQ(Bd().ExecuteSQL("BEGIN"), 0) << Bd().GetErrorText();
        for (const auto& sql : caso.sql) ASSERT_EQ(Bd().ExecuteSQL(sql), 0) << sql;
        const auto comprobacion = ComprobarColeccion(Bd());
        EXPECT_FALSE(comprobacion.fallo) << caso.problema << Bd().GetErrorText();
        EXPECT_TRUE(Encuentra(comprobacion, caso.problema)) << caso.problema;
        EXPECT_NE(ResumenComprobacion(comprobacion, Bd().Dialecto()).find("ha encontrado"),
                  std::string::npos);
        // Undoes the case, the dropped index included, so the next one starts again from the sound
        // rows.
        ASSERT_EQ(Bd().ExecuteSQL("ROLLBACK"), 0) << Bd().GetErrorText();
    }
}

// A statement that fails stops the check or the repair where it is, and says
// so with the database's own text kept as the detail.
TEST_P(ComprobacionColeccionTest, AFailedStatementStopsWithItsFailure) {
    // The check and the repair must report a failure in the same form, so they share the
    // assertions and differ only in the opening sentence.
    const struct {
        const char* que;
        std::function<std::optional<FalloOperacion>()> ejecutar;
    } casos[] = {
        {"No se pudo terminar la comprobación.", [&] { return ComprobarColeccion(Bd()).fallo; }},
        {"No se pudo terminar la reparación.", [&] { return RepararColeccion(Bd()).fallo; }},
    };
    for (const auto& caso : casos) {
        // Declared outside the inner block to outlive the injected failure, which ends with that
        // block and so can't reach the next case.
        std::optional<FalloOperacion> fallo;
        {
            // The failure comes at the second statement, so the operation is already under way
            // when it has to stop.
            CFallosInyectados fallos(Bd(), 2);
            fallo = caso.ejecutar();
        }
        ASSERT_TRUE(fallo.has_value()) << caso.que;
        EXPECT_EQ(fallo->causa, CausaFallo::BaseDeDatos);
        // The opening sentence must stand alone on the first line, with more text after the line
        // break.
        EXPECT_EQ(fallo->mensaje.texto.rfind(std::string(caso.que) + "\n", 0), 0u)
            << fallo->mensaje.texto;
        EXPECT_EQ(fallo->mensaje.icono, IconoMensaje::Stop);
        EXPECT_FALSE(fallo->detalle.empty());
    }
}

TRAZALIA_EN_CADA_BACKEND(ComprobacionColeccionTest);

}  // namespace
