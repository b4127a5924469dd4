// trazalia-cli bd comprobar on each backend: a sound collection passes with
// one line, and each corruption made by hand is told on its own line with
// the database's exit status.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "EjecutarOrden.h"
#include "cli/EstadosSalida.h"
#include "tests/db/support/ConexionTest.h"
#include "tests/support/CCarpetaTemporal.h"

namespace {

// Each test fills a small collection through db_, sometimes spoils it with plain SQL, and then
// runs the real command against the same database, judging its exit status and the lines it
// prints. The fixture's base_ supplies the name and credentials, which Comprobar hands to the
// child process through the environment. The tests that change the data close db_ before the
// command runs, and the repair test opens it again to look at what is left.
class ComandoBdTest : public ConexionTest {
protected:
    void SetUp() override {
        ConexionTest::SetUp();
        // A skip in the base SetUp does not stop this function, so it has to return by itself
        // before using the connection.
        if (IsSkipped()) return;
        // The rows agree with each other: the image declares 2 points and has 2, with Orden 1 and
        // 2, and its group exists. A sound start matters, since each corruption below must be the
        // cause of the line it expects. The group goes first, then the image, then its points, so
        // that each row finds the one it refers to.
        for (const char* sql :
             {"INSERT INTO Grupo VALUES ('g', 2)",
              "INSERT INTO Imagen VALUES ('/a/uno.bmp', 2, 100, 0, 'g')",
              "INSERT INTO Punto VALUES (1, 1, 10, 10, 50, 1, 3, 4, '/a/uno.bmp')",
              "INSERT INTO Punto VALUES (2, 0, 20, 20, 60, 2, 5, 6, '/a/uno.bmp')"})
            ASSERT_EQ(db_.ExecuteSQL(sql), 0) << sql << db_.GetErrorText();
    }

    // The database name and password go through the environment: a libpq
    // keyword string holds quotes.
    prueba::Salida Comprobar(const std::string& opciones = "",
                             const std::string& orden = "comprobar") {
        setenv("TRAZALIA_DB_NAME", base_->Nombre().c_str(), 1);
        setenv("TRAZALIA_DB_PASSWORD", base_->Contrasena().c_str(), 1);
        // Holds only the captured stderr. It lives until the function returns, which is after the
        // command has ended and its output has been read into the result.
        const CCarpetaTemporal carpeta("bd-comprobar");
        // With stdin at /dev/null the command reads end of file at once if it asks for input,
        // instead of waiting.
        return prueba::EjecutarOrden(TRAZALIA_CLI " bd " + orden + " " + opciones + " </dev/null",
                                     carpeta / "stderr.txt");
    }
};

TEST_P(ComandoBdTest, ASoundCollectionPassesWithOneLine) {
    const auto salida = Comprobar();
    EXPECT_EQ(salida.estado, kSalidaBien) << salida.err;
    EXPECT_EQ(salida.out.rfind("Comprobación terminada: sin problemas", 0), 0u) << salida.out;
    // One line break in all: a warning next to the success line would fail the test even with a
    // good status.
    EXPECT_EQ(std::count(salida.out.begin(), salida.out.end(), '\n'), 1) << salida.out;
}

TEST_P(ComandoBdTest, EachCorruptionIsToldAndTheStatusIsTheDatabases) {
    struct Caso {
        std::string backend;  // empty: every backend
        std::vector<std::string> sql;
        std::string linea;
    };
    // Each entry is some SQL and the text it must provoke. The counts come from the two points of
    // SetUp: changing only IdPunto 1 gives "1 punto", changing both gives "2 puntos", so singular
    // and plural are both covered. In the repeated IdPunto case the index is dropped first, so
    // that the update can give both points the number 4. Entries marked sqlite store text in
    // numeric columns or edit sqlite_master, which PostgreSQL does not allow; the foreign trigger
    // comes twice because its syntax differs.
    const std::vector<Caso> casos{
        {"",
         {"UPDATE Imagen SET NumPuntos = 7"},
         "La imagen «/a/uno.bmp» dice tener 7 puntos y tiene 2 en Punto.\n"},
        {"",
         {"DROP INDEX Punto_IdPunto", "UPDATE Punto SET IdPunto = 4"},
         "El IdPunto 4 está repetido en 2 puntos.\n"},
        {"",
         {"DELETE FROM Imagen", "DELETE FROM Grupo"},
         "Hay puntos de la imagen «/a/uno.bmp», que no existe (2 en Punto).\n"},
        {"",
         {"UPDATE Grupo SET Nombre = ''", "UPDATE Imagen SET GrNombre = ''"},
         "Hay un grupo sin nombre.\n"},
        {"",
         {"UPDATE Grupo SET Sigma = -2"},
         "El grupo «g» tiene una sigma que no es positiva (-2).\n"},
        // The index says it holds Longitud, its entries hold NumPuntos.
        {"sqlite",
         {"PRAGMA writable_schema = ON",
          "UPDATE sqlite_master SET sql = 'CREATE INDEX Imagen_NumPuntos ON Imagen (Longitud)' "
          "WHERE name = 'Imagen_NumPuntos'"},
         "La comprobación de integridad de la base de datos informa: "},
        // Every rule a search relies on.
        {"",
         {"UPDATE Imagen SET GrNombre = 'nadie'"},
         "La imagen «/a/uno.bmp» es del grupo «nadie», que no existe.\n"},
        {"", {"UPDATE Imagen SET GrNombre = NULL"}, "La imagen «/a/uno.bmp» no tiene grupo.\n"},
        {"",
         {"UPDATE Punto SET Curvatura = 1000000 WHERE IdPunto = 1"},
         "La imagen «/a/uno.bmp» tiene 1 punto con una Curvatura que no es un número de 0 a "
         "100.\n"},
        {"",
         {"UPDATE Punto SET Curvatura = NULL"},
         "La imagen «/a/uno.bmp» tiene 2 puntos con una Curvatura que no es un número de 0 a "
         "100.\n"},
        {"sqlite",
         {"UPDATE Punto SET Curvatura = 'mucha' WHERE IdPunto = 2"},
         "La imagen «/a/uno.bmp» tiene 1 punto con una Curvatura que no es un número de 0 a "
         "100.\n"},
        {"",
         {"UPDATE Punto SET Signo = 7"},
         "La imagen «/a/uno.bmp» tiene 2 puntos con un Signo que no es 0 ni 1.\n"},
        {"",
         {"UPDATE Punto SET Distancia = -500"},
         "La imagen «/a/uno.bmp» tiene 2 puntos con una Distancia que no es un número de 0 a "
         "100.\n"},
        {"",
         {"UPDATE Punto SET Distancia_Real = -1 WHERE IdPunto = 1"},
         "La imagen «/a/uno.bmp» tiene 1 punto con una Distancia_Real que no es un número de 0 "
         "en adelante.\n"},
        {"",
         {"UPDATE Punto SET Orden = 1"},
         "Los puntos de la imagen «/a/uno.bmp» no tienen cada Orden de 1 a 2 una sola vez.\n"},
        {"", {"INSERT INTO Grupo VALUES ('   ', 3)"}, "Hay un grupo sin nombre.\n"},
        {"sqlite",
         {"UPDATE Grupo SET Sigma = 'tres'"},
         "El grupo «g» tiene una sigma que no es un número («tres»).\n"},
        {"",
         {"ALTER TABLE Resultado DROP COLUMN Parecido"},
         "La tabla Resultado no tiene las columnas de Trazalia: tiene (NOMBRE, NUMPUNTOS) y "
         "necesita (NOMBRE, PARECIDO, NUMPUNTOS).\n"},
        {"",
         {"DELETE FROM FAM"},
         "FAM no tiene el margen difuso de PUNTOCONS.CURVATURA: las búsquedas no pueden "
         "comparar esa columna.\n"},
        {"sqlite",
         {"CREATE TRIGGER ajeno AFTER INSERT ON PuntoM BEGIN DELETE FROM PuntoM; END"},
         "La tabla PuntoM tiene un disparador que no es de Trazalia («ajeno»)"},
        {"postgresql",
         {"CREATE FUNCTION nada() RETURNS trigger LANGUAGE plpgsql AS 'BEGIN RETURN NEW; END'",
          "CREATE TRIGGER ajeno BEFORE INSERT ON PuntoM FOR EACH ROW EXECUTE FUNCTION nada()"},
         "La tabla PuntoM tiene un disparador que no es de Trazalia («ajeno»)"},
        {"",
         {"INSERT INTO PuntoM VALUES (1, 0, 10, 20)"},
         "La tabla de trabajo PuntoM tiene 1 fila sin ninguna búsqueda en marcha"},
        {"",
         {"UPDATE Imagen SET Penalizacion = 3"},
         "1 imagen tiene una penalización sin ninguna búsqueda en marcha.\n"},
        // A process id no process has (above the kernel's pid_max).
        {"",
         {"INSERT INTO Grupo VALUES ('Evaluación temporal 99999999', 3)"},
         "El grupo temporal «Evaluación temporal 99999999» quedó de una evaluación que ya no "
         "está en marcha.\n"},
    };
    for (const auto& caso : casos) {
        // An entry for the other backend is passed over; an empty backend runs on both.
        if (!caso.backend.empty() && caso.backend != GetParam()) continue;
        // Called by hand on top of the call the framework makes before the test body. Without it
        // the damage of earlier cases would pile up, and a line could be found because of an older
        // corruption.
        SetUp();  // a fresh collection for each case
        for (const auto& sql : caso.sql) ASSERT_EQ(db_.ExecuteSQL(sql), 0) << sql;
        // The test's own connection is released before the command opens the database from another
        // process.
        db_.Close();
        const auto salida = Comprobar();
        // The command itself ran well, yet a collection with problems ends with the database's
        // status, so a script can tell without reading the text.
        EXPECT_EQ(salida.estado, kSalidaBaseDatos) << caso.linea << salida.err;
        // A search within the output and not a full comparison: one corruption may bring further
        // lines, and some entries give only the start of theirs.
        EXPECT_NE(salida.out.find(caso.linea), std::string::npos) << salida.out;
        // The closing summary has to be there too, which shows that the check went on to its end
        // after finding a problem.
        EXPECT_NE(salida.out.find("La comprobación ha encontrado"), std::string::npos);
    }
}

// --reparar fixes what loses nothing of the user's, says what it did, and the
// check that follows finds nothing; the user's own image stays.
TEST_P(ComandoBdTest, RepararDejaLaColeccionSinProblemasYDiceQueHizo) {
    // Leftovers of an interrupted search and of an interrupted evaluation, put in by hand. The
    // second statement copies both points of the image into PuntoCons, hence the "2 filas"
    // expected below, against the single row of PuntoM. The temporary group gets an image of its
    // own, to see that it goes together with the group.
    for (const char* sql :
         {"INSERT INTO PuntoM VALUES (1, 0, 10, 20)",
          "INSERT INTO PuntoCons SELECT IdPunto, Signo, "
          "Distancia, Curvatura, Orden, INombre FROM Punto",
          "UPDATE Imagen SET Penalizacion = 3",
          "INSERT INTO Grupo VALUES ('Evaluación temporal 99999999', 3)",
          "INSERT INTO Imagen VALUES ('/t/1.bmp', 0, 10, 0, 'Evaluación temporal 99999999')"})
        ASSERT_EQ(db_.ExecuteSQL(sql), 0) << sql << db_.GetErrorText();
    db_.Close();
    const auto salida = Comprobar("--reparar");
    // The status is that of the check made after the repair: everything put in above is mended, so
    // it is kSalidaBien and not kSalidaBaseDatos.
    EXPECT_EQ(salida.estado, kSalidaBien) << salida.out << salida.err;
    // Each line is looked for on its own, so their order in the output is not fixed by this test.
    for (const char* linea :
         {"Reconstruidos los índices de las seis tablas de la colección.\n",
          "Eliminado el grupo temporal «Evaluación temporal 99999999», de una evaluación que ya "
          "no está en marcha, con sus imágenes.\n",
          "Vaciada la tabla de trabajo PuntoCons (2 filas).\n",
          "Vaciada la tabla de trabajo PuntoM (1 fila).\n",
          "Puesta a 0 la penalización de 1 imagen.\n",
          "Rehecha la copia empaquetada de los puntos de cada imagen (PuntosImagen).\n",
          "Comprobación terminada: sin problemas"})
        EXPECT_NE(salida.out.find(linea), std::string::npos) << linea << salida.out;
    // db_ was closed before the command ran, so it is opened again to count the rows.
    ASSERT_EQ(db_.Open(base_->Nombre(), base_->Usuario(), base_->Contrasena()), 0);
    // Two images and two groups went in; only '/a/uno.bmp' and 'g' remain.
    EXPECT_EQ(Contar("Imagen"), 1);
    EXPECT_EQ(Contar("Grupo"), 1);
}

// One server does both roles: a SQLite file, or a single PostgreSQL server.
TEST_P(ComandoBdTest, EstadoNombraElServidorDeAmbosPapeles) {
    // The second argument replaces the default "comprobar", so this runs "bd estado" with no
    // options.
    const auto salida = Comprobar("", "estado");
    EXPECT_EQ(salida.estado, kSalidaBien) << salida.err;
    // The file, or the server's host:port.
    const std::string servidor = GetParam() == "sqlite" ? base_->Nombre() : "127.0.0.1:";
    // For PostgreSQL only the host and the colon are compared, as the port depends on the server
    // in use.
    EXPECT_EQ(salida.out.rfind("Escrituras y búsquedas: " + servidor, 0), 0u) << salida.out;
    EXPECT_EQ(std::count(salida.out.begin(), salida.out.end(), '\n'), 1) << salida.out;
    EXPECT_EQ(salida.out.find("réplica"), std::string::npos) << salida.out;
}

// A TEST_P body runs only through an instantiation of its suite; GetParam() then tells the tests
// which backend they are on.
TRAZALIA_EN_CADA_BACKEND(ComandoBdTest);

}  // namespace
