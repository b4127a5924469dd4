/*
 * Checks how images and models are cut down to a given number of points, and what that costs in
 * similarity. CTablasTrabajo copies candidates into PuntoCons, CReduccion removes points there or
 * in the model, and the tests read back the rows and the Penalizacion of each image. Removing a
 * point hands its distance to the previous one, or to the last when the first goes, so the total
 * is kept. The charge is 100 divided by the current number of points, plus the removed curvature
 * as a percentage of the constructor's penalty. Candidates must be copied before a reduction can
 * act on them.
 */
#include "search/CReduccion.h"

#include <gtest/gtest.h>

#include "CColeccionPrueba.h"
#include "db/ODynaset.h"
#include "search/CModelo.h"
#include "search/CTablasTrabajo.h"
#include "tests/db/support/CFallosInyectados.h"

namespace {

// One row of PuntoCons in the order the queries select it. The defaulted comparison lets whole
// vectors be compared, and the output operator makes a mismatch readable in the test log.
struct Fila {
    int id, orden, distancia, curvatura;
    friend bool operator==(const Fila&, const Fila&) = default;
};

std::ostream& operator<<(std::ostream& os, const Fila& f) {
    return os << "{" << f.id << "," << f.orden << "," << f.distancia << "," << f.curvatura << "}";
}

class CReduccionTest : public PruebaPorMotor {
protected:
    std::vector<Fila> Candidato(const std::string& nombre) {
        // The name travels as parameter N, which stays on the connection until it is removed
        // below, after the last row has been read.
        base.db.GetParameters().Set("N", nombre);
        ODynaset cursor;
        cursor.Open(base.db,
                    "SELECT IdPunto,Orden,Distancia,Curvatura FROM PuntoCons WHERE INombre = :N "
                    "ORDER BY Orden");
        std::vector<Fila> filas;
        for (; !cursor.IsEOF(); cursor.MoveNext()) {
            Fila f{};
            cursor.GetFieldValue("IdPunto", &f.id);
            cursor.GetFieldValue("Orden", &f.orden);
            cursor.GetFieldValue("Distancia", &f.distancia);
            cursor.GetFieldValue("Curvatura", &f.curvatura);
            filas.push_back(f);
        }
        base.db.GetParameters().Remove("N");
        return filas;
    }

    int Penalizacion(const std::string& nombre) {
        return base.Entero("SELECT Penalizacion FROM Imagen WHERE Nombre = '" + nombre + "'",
                           "Penalizacion");
    }

    // Stores an image of the given curvatures and distances.
    void Guardar(const std::string& nombre, const std::vector<int>& curvaturas,
                 const std::vector<int>& distancias, const std::string& grupo = "g") {
        std::vector<PuntoPrueba> puntos;
        // The loop runs over the curvatures, so distancias needs at least as many entries. The
        // same number serves as both distances of a point, and the sign is always 0.
        for (size_t i = 0; i < curvaturas.size(); ++i) {
            puntos.push_back({curvaturas[i], 0, distancias[i], distancias[i]});
        }
        base.Imagen(nombre, grupo, puntos);
    }

    // Stores an image and copies the images of its size into PuntoCons.
    void Copiar(const std::string& nombre, const std::vector<int>& curvaturas,
                const std::vector<int>& distancias) {
        Guardar(nombre, curvaturas, distancias);
        tablas().CopiarCandidatosIguales(static_cast<int>(curvaturas.size()));
    }

    CTablasTrabajo& tablas() {
        // Built on first use, when SetUp has already prepared the database, and then kept, so the
        // copies, the reductions and the checks of a test work on the same object.
        if (!tablas_) tablas_ = std::make_unique<CTablasTrabajo>(base.db, std::nullopt);
        return *tablas_;
    }

private:
    std::unique_ptr<CTablasTrabajo> tablas_;
};

TEST_P(CReduccionTest, VorazQuitaLaMenorCurvaturaYEntreIgualesElMenorOrden) {
    Copiar("a", {30, 10, 50, 10, 40}, {20, 20, 20, 20, 20});
    CReduccion(base.db, tablas(), 5).ReducirCandidato("a", 5, 3);
    // First removal: order 2 (curvature 10, lower order than 4), its distance
    // to order 1; 0.5 + 20 = 20.5 -> 20. Second: the former order 4, now 3;
    // 0.5 + 25 = 25.5 -> 25.
    EXPECT_EQ(Candidato("a"), (std::vector<Fila>{{1, 1, 40, 30}, {2, 2, 40, 50}, {3, 3, 20, 40}}));
    EXPECT_EQ(Penalizacion("a"), 45);
}

TEST_P(CReduccionTest, QuitarElPrimeroDaSuDistanciaAlUltimoYRenumera) {
    Copiar("a", {5, 6, 7, 8}, {10, 20, 30, 40});
    CReduccion(base.db, tablas(), 0).QuitarPuntoCandidato("a", 4, 1);
    // The 10 of the first point goes to the last: 40 + 10 = 50. IdPunto moves down together with
    // Orden, so the remaining rows carry ids 1 to 3, not 2 to 4.
    EXPECT_EQ(Candidato("a"), (std::vector<Fila>{{1, 1, 20, 6}, {2, 2, 30, 7}, {3, 3, 50, 8}}));
    // With a penalty of 0 only the share of one point in four is charged: 100/4 = 25.
    EXPECT_EQ(Penalizacion("a"), 25);
}

TEST_P(CReduccionTest, QuitarElUltimoDaSuDistanciaAlAnteriorSinRenumerar) {
    Copiar("a", {5, 6, 7, 8}, {10, 20, 30, 40});
    CReduccion(base.db, tablas(), 0).QuitarPuntoCandidato("a", 4, 4);
    // The last point's 40 goes to order 3, 30 + 40 = 70. No row follows the removed one, so the
    // ids and orders stay as they were.
    EXPECT_EQ(Candidato("a"), (std::vector<Fila>{{1, 1, 10, 5}, {2, 2, 20, 6}, {3, 3, 70, 7}}));
}

TEST_P(CReduccionTest, QuitarUnPuntoNoTocaAOtrasImagenes) {
    Guardar("a", {5, 6, 7}, {10, 20, 30});
    Guardar("b", {9, 9, 9}, {1, 2, 3});
    // The result counts rows, not images: two images of three points give 6.
    EXPECT_EQ(tablas().CopiarCandidatosIguales(3), 6);
    CReduccion(base.db, tablas(), 0).QuitarPuntoCandidato("a", 3, 2);
    EXPECT_EQ(Candidato("a"), (std::vector<Fila>{{1, 1, 30, 5}, {2, 2, 30, 7}}));
    // Ids run on across images, so b starts at 4. It keeps 4 to 6 after a loses a row: renumbering
    // is limited to the image being reduced and leaves a gap at 3.
    EXPECT_EQ(Candidato("b"), (std::vector<Fila>{{4, 1, 1, 9}, {5, 2, 2, 9}, {6, 3, 3, 9}}));
    EXPECT_EQ(Penalizacion("b"), 0);
}

TEST_P(CReduccionTest, UnaPosicionQueNoExisteNoQuitaNiCobraNada) {
    Copiar("a", {5, 6}, {10, 20});
    // The image has two rows, so position 3 matches none. The charge depends on a point having
    // been removed, not just on the call.
    CReduccion(base.db, tablas(), 0).QuitarPuntoCandidato("a", 3, 3);
    EXPECT_EQ(Candidato("a").size(), 2u);
    EXPECT_EQ(Penalizacion("a"), 0);
}

TEST_P(CReduccionTest, ReducirElModeloCobraATodosLosCandidatosDeEseTamano) {
    Guardar("a", {1, 2}, {50, 50});
    Guardar("otro", {1, 2}, {50, 50}, "h");  // another group
    Guardar("tres", {1, 2, 3}, {30, 30, 40});
    Guardar("fuera", {1, 2}, {50, 50});  // not copied
    tablas().CopiarCandidatosIguales(2);
    // Leaves an image of the right size in Imagen but without rows in PuntoCons, which shows that
    // the charge follows the copied candidates and not the stored size.
    base.db.ExecuteSQL("DELETE FROM PuntoCons WHERE INombre = 'fuera'");
    tablas().CopiarCandidatosIguales(3);
    const CModelo modelo =
        CModelo::DesdeValores({{40, 0, 10, 10}, {5, 1, 20, 20}, {30, 0, 30, 30}, {5, 0, 40, 40}});
    // The candidates of two points pay because the model is being brought down to their size;
    // those of three points are left for a reduction of their own.
    CReduccion(base.db, tablas(), 0).ReducirModelo(modelo, 2, 4);
    // Removed: order 2 (5, first of the equal smallest), its 20 to order 1,
    // 100/4 = 25; then the former order 4 (now 3), its 40 to order 2, 33.
    const std::vector<FilaModelo> filas = tablas().LeerModelo();
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].curvatura, 40);
    EXPECT_EQ(filas[0].distancia, 30);
    EXPECT_EQ(filas[0].signo, 0);
    EXPECT_EQ(filas[1].curvatura, 30);
    EXPECT_EQ(filas[1].distancia, 70);
    // The two removals add up: 25 + 33 = 58.
    EXPECT_EQ(Penalizacion("a"), 58);
    EXPECT_EQ(Penalizacion("otro"), 58);
    EXPECT_EQ(Penalizacion("tres"), 0);
    EXPECT_EQ(Penalizacion("fuera"), 0);
}

TEST_P(CReduccionTest, QuitarUnPuntoDelModeloPorPosicion) {
    Copiar("a", {1, 2}, {50, 50});
    const CModelo modelo =
        CModelo::DesdeValores({{40, 0, 10, 10}, {5, 1, 20, 20}, {30, 0, 70, 70}});
    // The penalty of 10 is weighted by the removed curvature: 10 * 40 / 100 = 4. The model has
    // three points, which adds 100/3.
    CReduccion(base.db, tablas(), 10).QuitarPuntoModelo(modelo, 2, 1);
    const std::vector<FilaModelo> filas = tablas().LeerModelo();
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].curvatura, 5);
    EXPECT_EQ(filas[1].distancia, 80);  // the first point's 10 went to the last
    EXPECT_EQ(Penalizacion("a"), 37);   // 4 + 33.3
}

TEST_P(CReduccionTest, CopiarMayoresReduceCadaImagenAlDestino) {
    base.Imagen("cuatro", "g",
                {{10, 0, 25, 25}, {20, 0, 25, 25}, {30, 0, 25, 25}, {40, 0, 25, 25}});
    base.Imagen(
        "cinco", "g",
        {{50, 0, 20, 20}, {10, 0, 20, 20}, {30, 0, 20, 20}, {40, 0, 20, 20}, {60, 0, 20, 20}});
    base.Imagen("tres", "g", {{10, 0, 30, 30}, {20, 0, 30, 30}, {30, 0, 40, 40}});
    // The lower bound is exclusive and the upper one inclusive: images of 4 and 5 points are
    // copied and cut to 3, while the one that already has 3 is left out.
    CReduccion(base.db, tablas(), 0).CopiarCandidatosMayores(3, 5, 0, 3);
    EXPECT_EQ(Candidato("cuatro"),
              (std::vector<Fila>{{1, 1, 25, 20}, {2, 2, 25, 30}, {3, 3, 50, 40}}));
    EXPECT_EQ(Candidato("cinco").size(), 3u);
    EXPECT_TRUE(Candidato("tres").empty());
    EXPECT_EQ(Penalizacion("cuatro"), 25);
    EXPECT_EQ(Penalizacion("cinco"), 45);  // 20 + 25
}

// More larger images than one batch holds: the batches are read on another
// connection while this one writes, and the rows and charges are those of
// reducing every image at once.
TEST_P(CReduccionTest, CopiarMayoresPorLotesComoTodasDeUnaVez) {
    // With two points this image is below the sizes read, so it adds no rows to the expected 4500
    // * 3.
    base.Imagen("semilla", "g", {{10, 0, 50, 50}, {20, 0, 50, 50}});
    // Generates the data inside the database: n numbers the 4500 images and o the five points of
    // each. As k runs from 1 to 5, 5 * i + k never repeats, which keeps the point ids unique.
    const std::string numeros =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4500), "
        "o(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM o WHERE k < 5) ";
    ASSERT_EQ(base.db.ExecuteSQL(numeros + "INSERT INTO Imagen SELECT 'img' || i, 5, 100, 0, 'g' "
                                           "FROM n"),
              0);
    ASSERT_EQ(
        base.db.ExecuteSQL(numeros + "INSERT INTO Punto SELECT 100 + 5 * i + k, (i + k) % 2, 20, "
                                     "10 + (i + 3 * k) % 20, (7 * i + 13 * k) % 90, k, 0, 0, "
                                     "'img' || i FROM n, o"),
        0);
    // Dumps the candidate rows and then the penalties as text. Both queries use the same five
    // column names so that one loop reads them, and their ORDER BY makes two dumps comparable line
    // by line.
    const auto volcado = [&] {
        std::vector<std::string> filas;
        for (const char* sql :
             {"SELECT INombre AS A, IdPunto AS B, Orden AS C, Distancia AS D, Curvatura AS E "
              "FROM PuntoCons ORDER BY INombre, Orden",
              "SELECT Nombre AS A, Penalizacion AS B, 0 AS C, 0 AS D, 0 AS E FROM Imagen "
              "ORDER BY Nombre"}) {
            ODynaset cursor;
            EXPECT_EQ(cursor.Open(base.db, sql), 0);
            for (; !cursor.IsEOF(); cursor.MoveNext()) {
                std::string fila;
                for (const char* columna : {"A", "B", "C", "D", "E"}) {
                    std::string valor;
                    cursor.GetFieldValue(columna, &valor);
                    fila += valor + " ";
                }
                filas.push_back(fila);
            }
        }
        return filas;
    };
    CReduccion reduccion(base.db, tablas(), 10);
    // The reference run: the larger images are read in one go and reduced together.
    reduccion.CopiarMayores(reduccion.LeerMayores(3, 5), 0, 3);
    const std::vector<std::string> deUnaVez = volcado();
    EXPECT_EQ(base.Entero("SELECT COUNT(*) AS n FROM PuntoCons", "n"), 4500 * 3);
    // Keeps the comparison from passing on two dumps without charges.
    EXPECT_GT(base.Entero("SELECT COUNT(*) AS n FROM Imagen WHERE Penalizacion > 0", "n"), 4000);
    // Both the rows and the charges of the first run have to go, otherwise the second would add to
    // them. The dump includes IdPunto, so the numbering must start again as well.
    tablas().VaciarCandidatos();
    tablas().ReiniciarPenalizaciones(2, 5);
    reduccion.CopiarCandidatosMayores(3, 5, 0, 3);
    EXPECT_EQ(volcado(), deUnaVez);
    EXPECT_EQ(tablas().Candidatos().Cuantas(), 4500u);
}

// Where truncating is refused (a user with the right to delete only), the
// working table is emptied all the same.
TEST_P(CReduccionTest, VaciarCandidatosBorraAunqueSeNiegueLaFormaRapida) {
    Copiar("a", {5, 6}, {10, 20});
    {
        // The fault is confined to this block, so the count below runs after it has gone. Fallado
        // confirms that a statement really was refused and that the fallback did the work.
        CFallosInyectados fallo(base.db, 1);
        tablas().VaciarCandidatos();
        EXPECT_TRUE(fallo.Fallado());
    }
    EXPECT_EQ(base.Entero("SELECT COUNT(*) AS n FROM PuntoCons", "n"), 0);
}

TRAZALIA_POR_MOTOR(CReduccionTest);

}  // namespace
