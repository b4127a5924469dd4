// trazalia-cli buscar, run as a user runs it, on a SQLite collection of
// sample silhouettes registered as the collection commands register them.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "EjecutarOrden.h"
#include "collection/CRegistro.h"
#include "collection/Muestras.h"
#include "db/CEsquema.h"
#include "db/ODatabase.h"
#include "db/ODynaset.h"
#include "settings/COpciones.h"
#include "tests/support/CCarpetaTemporal.h"

namespace {

namespace fs = std::filesystem;

using prueba::Salida;

// A collection is built once with the library's own classes and then searched by the real program,
// started through the shell. The suite's setup generates sample images, installs the schema and
// registers each image; the tests share that collection and only read it, so their order does not
// matter. Ejecutar adds the database option to the arguments and returns status, stdout and
// stderr, which the tests parse as JSON or compare as text. Comillas puts single quotes round a
// path so the shell takes it as one word.
std::string Comillas(const std::string& texto) { return "'" + texto + "'"; }

class ComandoBuscarTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, as registering the images for each test would repeat the same
    // work. The order counts: the folder gives Base() its path, the schema must exist before the
    // group is inserted, and the group before images are registered in it.
    static void SetUpTestSuite() {
        carpeta_ = new CCarpetaTemporal("buscar");
        muestras_ =
            new std::vector<std::string>(GenerarMuestras(carpeta_->Ruta().string(), 12, 128));
        ODatabase db;
        // The only opening that asks for the file to be created; the data search test later opens
        // the same file without that argument.
        ASSERT_EQ(db.Open(Base(), "", "", ODatabase::ArchivoNuevo::Crear), 0);
        ASSERT_EQ(CEsquema::Instalar(db), 0);
        db.ExecuteSQL("INSERT INTO Grupo VALUES ('Muestras', 2)");
        COpciones opciones;
        opciones.ValoresPorDefecto();
        // Switches off the three options for saving thresholded, contour and graph files, which
        // these tests do not look at.
        opciones.guardarUmbralizada = opciones.guardarContorno = opciones.guardarGrafica = 0;
        CRegistro registro(db, opciones, "Muestras");
        for (const auto& ruta : *muestras_) {
            // Checked image by image, so a sample that fails to register is named here and does
            // not show up later as a puzzling search result.
            ASSERT_EQ(registro.Registrar(ruta).estado, EstadoRegistro::Registrada) << ruta;
        }
    }
    static void TearDownTestSuite() {
        // The names go first and the temporary folder last; both were allocated in SetUpTestSuite.
        delete muestras_;
        delete carpeta_;
    }
    // Goes through carpeta_, so it can be called only between the suite's setup and its teardown.
    static std::string Base() { return *carpeta_ / "coleccion.db"; }

    // Runs trazalia-cli on the collection with these arguments.
    static Salida Ejecutar(const std::string& argumentos) {
        // The database option stands before the subcommand, and stdin is /dev/null so that a
        // question would meet end of file and not hang the test.
        return prueba::EjecutarOrden(std::string(TRAZALIA_CLI) + " --bd " + Comillas(Base()) + " " +
                                         argumentos + " </dev/null",
                                     carpeta_->Ruta() / "err.txt");
    }

    // Static because SetUpTestSuite runs without a fixture object, and pointers so that the folder
    // is made and removed at the suite's setup and teardown, not at program start and exit.
    static CCarpetaTemporal* carpeta_;
    static std::vector<std::string>* muestras_;
};

CCarpetaTemporal* ComandoBuscarTest::carpeta_ = nullptr;
std::vector<std::string>* ComandoBuscarTest::muestras_ = nullptr;

TEST_F(ComandoBuscarTest, ImageSearchRanksTheImageItselfFirstAt100) {
    ASSERT_FALSE(muestras_->empty());
    const auto& ejemplo = (*muestras_)[3];
    const auto salida = Ejecutar("buscar imagen " + Comillas(ejemplo) + " --json");
    ASSERT_EQ(salida.estado, 0) << salida.err;
    const auto json = nlohmann::json::parse(salida.out);
    ASSERT_FALSE(json["lista"].empty());
    EXPECT_EQ(json["lista"][0]["nombre"], ejemplo);
    EXPECT_EQ(json["lista"][0]["parecido"], 100);
    // No --primeros is given, so the default limit applies: the list has at most 20 rows.
    EXPECT_LE(json["lista"].size(), 20u);
    for (const auto& fila : json["resultado"]) {
        EXPECT_TRUE(fila.contains("nombre") && fila.contains("parecido") &&
                    fila.contains("numPuntos"));
    }
}

TEST_F(ComandoBuscarTest, PlainOutputIsTheListAsATable) {
    const auto& ejemplo = (*muestras_)[0];
    const auto salida = Ejecutar("buscar imagen " + Comillas(ejemplo) + " --primeros 2");
    ASSERT_EQ(salida.estado, 0) << salida.err;
    // With --primeros 2 the table is a heading and two rows, so three reads succeed and the fourth
    // must find nothing.
    std::istringstream lineas(salida.out);
    std::string cabecera, primera, segunda, otra;
    std::getline(lineas, cabecera);
    std::getline(lineas, primera);
    std::getline(lineas, segunda);
    EXPECT_EQ(cabecera.rfind("Imagen", 0), 0u);
    EXPECT_NE(cabecera.find("Parecido (%)"), std::string::npos);
    // The table shows the file name without its folder, while the JSON list gives the full path.
    EXPECT_EQ(primera.rfind(fs::path(ejemplo).filename().string(), 0), 0u) << salida.out;
    EXPECT_FALSE(segunda.empty());
    EXPECT_FALSE(std::getline(lineas, otra));
}

TEST_F(ComandoBuscarTest, DataSearchWithTheStoredPointsOfAnImageFindsItAt100) {
    const auto& ejemplo = (*muestras_)[5];
    ODatabase db;
    ASSERT_EQ(db.Open(Base(), "", ""), 0);
    // Bound as a parameter and not pasted into the SQL, so the path needs no quoting there.
    db.GetParameters().Set("N", ejemplo);
    ODynaset puntos;
    puntos.Open(db,
                "SELECT Curvatura,Signo,Distancia FROM Punto WHERE INombre = :N ORDER BY Orden");
    std::string argumentos;
    // Turns each stored point into an option. The sign is stored as a number: 0 becomes "+" and
    // anything else "-", so curvature 40, sign 0 and distance 30 give " --punto 40,+,30". The
    // query sorts by Orden, so the options keep the order the points have along the contour.
    for (; !puntos.IsEOF(); puntos.MoveNext()) {
        int curvatura = 0, signo = 0, distancia = 0;
        puntos.GetFieldValue("Curvatura", &curvatura);
        puntos.GetFieldValue("Signo", &signo);
        puntos.GetFieldValue("Distancia", &distancia);
        argumentos += " --punto " + std::to_string(curvatura) + (signo == 0 ? ",+," : ",-,") +
                      std::to_string(distancia);
    }
    db.Close();
    // Without points the command would stop for lack of arguments, so this tells a bad fixture
    // from a bad search.
    ASSERT_FALSE(argumentos.empty());
    const auto salida = Ejecutar("buscar datos --grupo Muestras --json" + argumentos);
    ASSERT_EQ(salida.estado, 0) << salida.err;
    const auto json = nlohmann::json::parse(salida.out);
    ASSERT_FALSE(json["lista"].empty());
    EXPECT_EQ(json["lista"][0]["nombre"], ejemplo);
    // The stored points are searched for unchanged, so the image they came from must match
    // completely.
    EXPECT_EQ(json["lista"][0]["parecido"], 100);
}

TEST_F(ComandoBuscarTest, SortsByFullNameAscendingAndListsEveryResultRow) {
    const auto salida = Ejecutar(
        "buscar datos --todos --punto 40,+,30 --punto 25,-,45 --punto 60,+,25 "
        "--orden nombre --ascendente --primeros 100 --json");
    ASSERT_EQ(salida.estado, 0) << salida.err;
    const auto json = nlohmann::json::parse(salida.out);
    std::vector<std::string> lista;
    // JSON names are full paths, so the order checked is that of the whole path and not of the
    // file name alone.
    for (const auto& fila : json["lista"]) lista.push_back(fila["nombre"]);
    EXPECT_TRUE(std::is_sorted(lista.begin(), lista.end()));
    // The limit of 100 is meant to be above the number of results, so no row of "resultado" is
    // missing from the list.
    EXPECT_EQ(json["lista"].size(), json["resultado"].size());
}

TEST_F(ComandoBuscarTest, InvalidValuesStopWithTheSystemsMessages) {
    // Values just past the limit (101 in a range of 0 to 100), an unknown sign, a missing third
    // value, no points at all, and a points file that is absent or is a folder. The messages
    // number the points from 1, so the bad distance in the second option is told as "Punto 2".
    const struct {
        const char* argumentos;
        int estado;
        const char* mensaje;
    } casos[] = {
        {"--punto 101,+,30 --punto 25,-,45", 2,
         "Punto 1: la curvatura «101» no es válida: se espera un número entero de 0 a 100."},
        {"--punto 40,+,30 --punto 25,-,101", 2,
         "Punto 2: la distancia «101» no es válida: se espera un número entero de 0 a 100."},
        {"--punto 40,x,30", 2, "el signo debe ser"},
        {"--punto 40,+", 2, "tres valores"},
        {"", 2, "--punto o --puntos"},
        {"--puntos /no/existe.txt", 2, "No existe el fichero «/no/existe.txt»."},
        {"--puntos /tmp", 2, "«/tmp» es una carpeta, no un fichero."},
    };
    for (const auto& caso : casos) {
        const auto salida = Ejecutar(std::string("buscar datos --todos ") + caso.argumentos);
        EXPECT_EQ(salida.estado, caso.estado) << caso.argumentos << "\n" << salida.err;
        EXPECT_NE(salida.err.find(caso.mensaje), std::string::npos) << salida.err;
        // Nothing may reach stdout when the arguments are refused, not even a table heading.
        EXPECT_EQ(salida.out, "") << caso.argumentos;
    }
}

TEST_F(ComandoBuscarTest, UnreadableExampleGivesTheLoadMessageAndCode) {
    const auto salida = Ejecutar("buscar imagen /no/existe.bmp");
    EXPECT_EQ(salida.estado, 1);
    EXPECT_NE(salida.err.find("Error I/O: no se puede abrir el archivo."), std::string::npos)
        << salida.err;
    // The line breaks on both sides require the reason to stand on a line of its own, below the
    // general load error.
    EXPECT_NE(salida.err.find("\nNo existe el fichero «/no/existe.bmp».\n"), std::string::npos)
        << salida.err;
}

TEST_F(ComandoBuscarTest, LeadingZerosAndPlusAreAcceptedInTypedPoints) {
    // "040" must be read as decimal 40 and not as octal, and "+30" as 30; the threshold takes the
    // same leading zero.
    const auto salida =
        Ejecutar("buscar datos --todos --punto 040,+,+30 --punto +25,-,045 --umbral 010 --json");
    EXPECT_EQ(salida.estado, 0) << salida.err;
    EXPECT_TRUE(nlohmann::json::parse(salida.out).contains("lista"));
}

TEST_F(ComandoBuscarTest, AGroupThatDoesNotExistIsNamedSo) {
    const auto salida = Ejecutar("buscar datos --grupo NoHay --punto 40,+,30");
    // Status 1 and not 2: the arguments are well formed, and the failure is found only when the
    // collection is consulted.
    EXPECT_EQ(salida.estado, 1);
    EXPECT_EQ(salida.out, "");
    EXPECT_NE(salida.err.find("No existe ese grupo de imágenes."), std::string::npos) << salida.err;
}

// A script reading --json gets an object whatever happened.
TEST_F(ComandoBuscarTest, FailuresInJsonAreAnObjectWithTheMessageAndCode) {
    // One failure from each stage: the collection, the arguments and the loading of the example.
    const struct {
        std::string argumentos;
        int estado;
        const char* mensaje;
    } casos[] = {
        {"buscar datos --grupo NoHay --punto 40,+,30 --json", 1,
         "No existe ese grupo de imágenes."},
        {"buscar datos --todos --punto 400,+,30 --json", 2, "Punto 1: la curvatura «400»"},
        {"buscar imagen /no/existe.bmp --json", 1, "Error I/O: no se puede abrir el archivo."},
    };
    for (const auto& caso : casos) {
        const auto salida = Ejecutar(caso.argumentos);
        EXPECT_EQ(salida.estado, caso.estado) << caso.argumentos;
        const auto json = nlohmann::json::parse(salida.out);
        // Exactly code and message, without an empty "lista" that a script could take for a search
        // with no results.
        EXPECT_EQ(json.size(), 2u);
        EXPECT_EQ(json["code"], caso.estado);
        // Only the start is compared, since the message may go on with the detail.
        EXPECT_EQ(json["message"].get<std::string>().rfind(caso.mensaje, 0), 0u) << salida.out;
    }
}

TEST_F(ComandoBuscarTest, ArgumentsThatExcludeEachOtherAreRefused) {
    // The first line chooses all the groups and one group at once. The other three give a single
    // option a value it does not take: an unknown sort key, a negative count and a margin of 6.
    for (const char* argumentos : {"buscar datos --todos --grupo Muestras --punto 40,+,30",
                                   "buscar datos --punto 40,+,30 --orden tamano",
                                   "buscar datos --punto 40,+,30 --primeros -1",
                                   "buscar datos --punto 40,+,30 --margen-mayor 6"}) {
        const auto salida = Ejecutar(argumentos);
        // Any nonzero status will do here; the exact number is not fixed by this test.
        EXPECT_NE(salida.estado, 0) << argumentos;
        EXPECT_EQ(salida.out, "") << argumentos;
    }
}

}  // namespace
