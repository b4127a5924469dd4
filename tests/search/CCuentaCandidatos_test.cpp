/*
 * Checks that the in-memory account of candidates agrees with Imagen after each kind of step a
 * search makes. The tests copy, reduce, empty and reset through tablas and reduccion, which share
 * the same working tables, and call ExpectIgualQueImagen after the steps. The second test repeats
 * one step while making a different statement fail each time.
 */
#include "search/CCuentaCandidatos.h"

#include <gtest/gtest.h>

#include "CColeccionPrueba.h"
#include "db/ODynaset.h"
#include "search/CModelo.h"
#include "search/CReduccion.h"
#include "search/CTablasTrabajo.h"
#include "tests/db/support/CFallosInyectados.h"

namespace {

// The account is checked against Imagen itself after each statement of a
// search's kinds: it must say what a query's rows would read there.
class CCuentaCandidatosTest : public PruebaPorMotor {
protected:
    void SetUp() override {
        PruebaPorMotor::SetUp();
        Guardar("dos", {10, 20});
        Guardar("dos-b", {30, 5});
        Guardar("tres", {10, 20, 30});
        Guardar("cuatro", {10, 20, 30, 40});
        Guardar("cinco", {50, 10, 30, 40, 60});
        // Starting from 9 rather than 0 means that an account which missed a reset, or assumed no
        // penalties, would disagree with the table.
        base.db.ExecuteSQL("UPDATE Imagen SET Penalizacion = 9");
    }

    void Guardar(const std::string& nombre, const std::vector<int>& curvaturas) {
        std::vector<PuntoPrueba> puntos;
        for (int c : curvaturas)
            puntos.push_back({c, 0, 100 / static_cast<int>(curvaturas.size()), 20});
        base.Imagen(nombre, "g", puntos);
    }

    void ExpectIgualQueImagen(const char* paso) {
        SCOPED_TRACE(paso);
        ODynaset cursor;
        ASSERT_EQ(cursor.Open(base.db,
                              "SELECT Nombre,NumPuntos,Penalizacion FROM Imagen WHERE Nombre IN "
                              "(SELECT INombre FROM PuntoCons)"),
                  0);
        std::size_t cuantas = 0;
        for (; !cursor.IsEOF(); cursor.MoveNext(), ++cuantas) {
            std::string nombre;
            DatosImagen esperado;
            cursor.GetFieldValue("Nombre", &nombre);
            cursor.GetFieldValue("NumPuntos", &esperado.numPuntos);
            cursor.GetFieldValue("Penalizacion", &esperado.penalizacion);
            const DatosImagen datos = tablas.Candidatos().Datos(nombre);
            EXPECT_EQ(datos.numPuntos, esperado.numPuntos) << nombre;
            EXPECT_EQ(datos.penalizacion, esperado.penalizacion) << nombre;
        }
        // The loop visits only images that have rows in PuntoCons, so the totals must match too,
        // or an extra entry in the account would pass unnoticed. With PuntoCons empty the loop
        // does nothing and the account must hold none.
        EXPECT_EQ(tablas.Candidatos().Cuantas(), cuantas);
    }

    // Members are built before SetUp opens the connection, so the constructor receives a database
    // that is still closed. It is destroyed before base, whose connection it refers to.
    CTablasTrabajo tablas{base.db, std::nullopt};
    const CModelo modelo =
        CModelo::DesdeValores({{40, 0, 10, 10}, {5, 1, 20, 20}, {30, 0, 30, 30}, {7, 0, 40, 40}});
};

// The instantiation may come before the TEST_P bodies, because GoogleTest combines the two only
// when it registers the tests at start-up.
TRAZALIA_POR_MOTOR(CCuentaCandidatosTest);

}  // namespace

TEST_P(CCuentaCandidatosTest, SaysWhatImagenSaysAfterEveryStatement) {
    CReduccion reduccion(base.db, tablas, 10);
    tablas.ReiniciarPenalizaciones(2, 5);
    reduccion.CopiarCandidatosMayores(3, 5, 0, 3);
    tablas.CopiarCandidatosIguales(3);
    ExpectIgualQueImagen("larger images reduced, equal ones copied whole");
    reduccion.ReducirCandidato("tres", 3, 2);
    ExpectIgualQueImagen("one candidate reduced in place");

    tablas.VaciarCandidatos();
    tablas.ReiniciarPenalizaciones(2, 5);
    ExpectIgualQueImagen("emptied and reset");
    tablas.CopiarCandidatosIguales(2);
    reduccion.ReducirModelo(modelo, 2, 4);
    ExpectIgualQueImagen("the model reduced to the candidates' size");
    tablas.VaciarModelo();
    reduccion.QuitarPuntoModelo(modelo, 3, 2);
    ExpectIgualQueImagen("a model of another size charges nobody");

    // The larger images are read once and reused for both positions. Emptying and resetting before
    // each copy keeps the charges of k = 1 out of k = 2.
    const CReduccion::Mayores mayores = reduccion.LeerMayores(3, 4);
    for (int k = 1; k <= 2; ++k) {
        tablas.VaciarCandidatos();
        tablas.ReiniciarPenalizaciones(2, 5);
        reduccion.CopiarMayores(mayores, k, 3);
        ExpectIgualQueImagen("a position removed from images read once");
    }
}

// A failed statement rolls the step back and runs it again statement by
// statement: the account counts what finally stands, once.
TEST_P(CCuentaCandidatosTest, AStepThatFailsMidwayIsCountedAsItStands) {
    CReduccion reduccion(base.db, tablas, 10);
    int sentencias = 0;
    // The pass with n = 0 injects no failure and counts the statements; later passes fail them one
    // at a time. If the step takes 3 statements, n runs from 0 to 3.
    for (int n = 0; n == 0 || n <= sentencias; ++n) {
        tablas.VaciarCandidatos();
        tablas.VaciarModelo();
        tablas.ReiniciarPenalizaciones(2, 5);
        tablas.CopiarCandidatosIguales(2);
        {
            // The inner block ends the injection before the comparison, so the queries of the
            // check are neither counted nor made to fail.
            CFallosInyectados fallo(base.db, n);
            reduccion.ReducirModelo(modelo, 2, 4);
            if (n == 0) sentencias = fallo.Sentencias();
        }
        ExpectIgualQueImagen(("statement " + std::to_string(n) + " fails").c_str());
    }
}
