// trazalia-cli evaluar as a user runs it: the hand-worked figures of a tiny
// labelled set as JSON, CSV and a table, refused command lines, Ctrl-C, and
// no scratch collection left behind in any case.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <sstream>

#include "EjecutarOrden.h"
#include "tests/evaluation/ConjuntoDibujado.h"

namespace {

namespace fs = std::filesystem;

using prueba::CConjuntoDibujado;
using prueba::Salida;

// Drives the evaluar command through a shell against a small drawn set and checks exit status,
// output and what stays on disk. The fixture points the command's TMPDIR at a folder of the set,
// so a test can ask afterwards whether that folder is empty. Runs that must finish go through
// Ejecutar, while the Ctrl-C tests fork by themselves because they need the process id to signal.
// The second fixture adds a larger set and a collection for --ajustar. Timings vary between runs,
// so they are never compared with fixed values.
constexpr const char* kMargenes = " --margen-mayor 1 --margen-menor 1";

class ComandoEvaluarTest : public testing::Test {
protected:
    // The command's own temporary folder goes into the set's "tmp".
    std::string Entorno() const {
        // TMPDIR is set as a prefix of one command, so the caller must append that command
        // directly; the trailing space separates the two.
        return "cd '" + dibujado_.Carpeta().Ruta().string() + "' && TMPDIR='" +
               dibujado_.Temporal() + "' ";
    }
    Salida Ejecutar(const std::string& argumentos) const {
        // Standard error goes to a file beside the set and not into its tmp, where it would make
        // the emptiness checks fail.
        return prueba::EjecutarOrden(Entorno() + TRAZALIA_CLI " " + argumentos + " </dev/null",
                                     dibujado_.Carpeta() / "stderr.txt");
    }
    // A file that cannot be opened gives an empty string, so a missing output shows up as a failed
    // text check in the caller.
    static std::string Leer(const std::string& fichero) {
        std::stringstream texto;
        texto << std::ifstream(fichero).rdbuf();
        return texto.str();
    }

    // Googletest builds a new fixture object for each test, so files a test adds or changes are
    // not seen by the next one.
    CConjuntoDibujado dibujado_;
};

void ComprobarCifras(const nlohmann::json& c, const prueba::CifrasAMano& e) {
    EXPECT_EQ(c["imagenes"], e.imagenes);
    EXPECT_EQ(c["rechazadas"], e.rechazadas);
    // The tolerance absorbs rounding from adding fractions in another order than the hand
    // calculation; the two counts above must match exactly.
    EXPECT_NEAR(c["p5"].get<double>(), e.p5, 1e-12);
    EXPECT_NEAR(c["ojoDeBuey"].get<double>(), e.ojo, 1e-12);
    EXPECT_NEAR(c["map"].get<double>(), e.map, 1e-12);
    EXPECT_TRUE(c["medianaMs"].is_number());
}

// The CSV's total line carries the JSON's figures.
void ComprobarCsv(const std::string& csv, const nlohmann::json& total) {
    std::istringstream lineas(csv);
    std::string cabecera, linea, ultima;
    std::getline(lineas, cabecera);
    EXPECT_EQ(cabecera,
              "sigma,clase,imagenes,rechazadas,rechazos,p5,ojo_de_buey,map,mediana_ms,p95_ms");
    // The header has been read already, so filas counts data lines only, and ultima ends up
    // holding the total, which must therefore come last.
    int filas = 0;
    for (; std::getline(lineas, linea); ++filas) ultima = linea;
    EXPECT_EQ(filas, 4);  // three classes and the total
    std::istringstream celdas(ultima);
    std::vector<std::string> c;
    // An empty cell between two commas is kept as an empty string, which is how the total's blank
    // class stays in place as the second of ten cells.
    for (std::string celda; std::getline(celdas, celda, ',');) c.push_back(celda);
    // A fatal check here leaves only this helper, but it protects the indexing below from a short
    // line.
    ASSERT_EQ(c.size(), 10u) << ultima;
    // Cell 4 packs the rejections as code:count, so 6:1 is one image refused with code 6, the same
    // fact the JSON gives as an object.
    EXPECT_EQ(std::vector<std::string>(c.begin(), c.begin() + 5),
              (std::vector<std::string>{"2.00", "", "9", "1", "6:1"}));
    // This comparison allows only a few units in the last place, so the CSV has to write enough
    // digits to read back as the JSON's number; three decimals as in the table would fail.
    EXPECT_DOUBLE_EQ(std::stod(c[5]), total["p5"].get<double>());
    EXPECT_DOUBLE_EQ(std::stod(c[6]), total["ojoDeBuey"].get<double>());
    EXPECT_DOUBLE_EQ(std::stod(c[7]), total["map"].get<double>());
    EXPECT_DOUBLE_EQ(std::stod(c[8]), total["medianaMs"].get<double>());
}

TEST_F(ComandoEvaluarTest, CifrasAManoEnJsonYCsvSinDejarNada) {
    const auto s =
        Ejecutar(std::string("evaluar clases --sigma 2") + kMargenes + " --json --csv cifras.csv");
    ASSERT_EQ(s.estado, 0) << s.err;
    const auto json = nlohmann::json::parse(s.out);
    // The size checks are fatal because indexing a constant JSON array past its end is undefined.
    ASSERT_EQ(json["sigmas"].size(), 1u);
    const auto& sigma = json["sigmas"][0];
    EXPECT_EQ(sigma["sigma"], 2.0);
    ASSERT_EQ(sigma["clases"].size(), 3u);
    EXPECT_EQ(sigma["clases"][1]["clase"], "ele");
    ComprobarCifras(sigma["clases"][0], prueba::kCifrasOtra);
    ComprobarCifras(sigma["clases"][1], prueba::kCifrasEle);
    ComprobarCifras(sigma["total"], prueba::kCifrasTotal);
    EXPECT_EQ(sigma["total"]["rechazos"], nlohmann::json({{"6", 1}}));
    ASSERT_EQ(sigma["rechazadas"].size(), 1u);
    // The JSON gives the path as Clases() does, although the command was passed the relative name
    // clases; the readable table shortens it to ele/vacia.bmp.
    EXPECT_EQ(sigma["rechazadas"][0]["fichero"], dibujado_.Clases() + "/ele/vacia.bmp");
    EXPECT_EQ(sigma["rechazadas"][0]["codigo"], prueba::kCodigoVacia);
    ComprobarCsv(Leer(dibujado_.Carpeta() / "cifras.csv"), sigma["total"]);
    EXPECT_TRUE(dibujado_.TemporalVacia());
}

// The demo's samples as PNG give the figures of the same samples as BMP.
TEST_F(ComandoEvaluarTest, LasMuestrasEnPngDanLasCifrasDeLasBmp) {
    ASSERT_EQ(Ejecutar("demo --carpeta-evaluacion bmp").estado, 0);
    const auto png = Ejecutar("demo --carpeta-evaluacion png --formato png");
    ASSERT_EQ(png.estado, 0) << png.err;
    EXPECT_TRUE(fs::exists(dibujado_.Carpeta().Ruta() / "png" / "cruz" / "cruz_01.png"));
    // Evaluates one folder and returns its total without the two timings, which differ from run to
    // run and would break the exact comparison below.
    const auto cifras = [&](const char* carpeta) {
        const auto s = Ejecutar(std::string("evaluar ") + carpeta + " --sigma 2 --json");
        EXPECT_EQ(s.estado, 0) << s.err;
        auto total = nlohmann::json::parse(s.out)["sigmas"][0]["total"];
        total.erase("medianaMs");
        total.erase("p95Ms");
        return total;
    };
    const auto bmp = cifras("bmp");
    // Checking the count first makes sure the equality below does not hold merely because both
    // runs evaluated too few images.
    EXPECT_EQ(bmp["imagenes"], 36);
    EXPECT_EQ(cifras("png"), bmp);
    EXPECT_NE(Ejecutar("demo --carpeta-evaluacion x --formato gif").estado, 0);
}

// With --bd the temporary group goes and the collection keeps what it had.
TEST_F(ComandoEvaluarTest, TablaLegibleYConBdLaColeccionQuedaComoEstaba) {
    // The collection gets one group of its own beforehand, so that the listing at the end can show
    // both that it survived and that nothing was added.
    ASSERT_EQ(Ejecutar("--bd col.db bd iniciar").estado, 0);
    ASSERT_EQ(Ejecutar("--bd col.db grupo anadir Mio 2").estado, 0);
    const auto s = Ejecutar(std::string("--bd col.db evaluar clases --sigma 2") + kMargenes);
    ASSERT_EQ(s.estado, 0) << s.err;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(s.out.rfind("Sigma 2.00: 9 imágenes en 3 clases\n", 0), 0u) << s.out;
    EXPECT_NE(s.out.find("Clase      Imágenes  Rechazadas    P@5  Ojo de buey    MAP"),
              std::string::npos)
        << s.out;
    // The rejected image still counts in the divisor: 0.333 is one hit over 3 images, where
    // dividing by the 2 accepted ones would give 0.5. The total behaves alike, 7 hits over 9
    // images being 0.778.
    EXPECT_NE(s.out.find("ele               3           1  0.133        0.333  0.417"),
              std::string::npos)
        << s.out;
    EXPECT_NE(s.out.find("Total             9           1  0.311        0.778  0.806"),
              std::string::npos)
        << s.out;
    EXPECT_NE(s.out.find("Rechazadas al registrar:\n  Código 6 (Contorno no válido: contorno "
                         "vacío.): 1\n    ele/vacia.bmp\n"),
              std::string::npos)
        << s.out;
    // The whole listing is compared, so a leftover temporary group would fail here as an extra
    // line.
    EXPECT_EQ(Ejecutar("--bd col.db grupo listar").out, "Mio\t2.00\tajustes de la sesión\n");
    EXPECT_TRUE(dibujado_.TemporalVacia());
}

TEST_F(ComandoEvaluarTest, OrdenesQueNoSePuedenHacer) {
    // A class with a single image lives in its own parent folder, so it triggers its refusal
    // without disturbing the cases that evaluate clases.
    fs::create_directories(dibujado_.Carpeta() / "sola/unica");
    fs::copy_file(dibujado_.Clases() + "/cruz/cruz_1.bmp",
                  dibujado_.Carpeta() / "sola/unica/a.bmp");
    // Status 2 is expected for an option value that is not valid, and 1 when the command line is
    // well formed but the folder, the classes or the output file do not serve. The two JSON
    // messages are cut short on purpose, as only their beginning is looked for.
    const struct {
        const char* argumentos;
        int estado;
        const char* mensaje;
    } casos[] = {
        {"evaluar no-existe", 1, "No existe la carpeta «no-existe»."},
        {"evaluar clases/cruz/cruz_1.bmp", 1, "no es una carpeta."},
        {"evaluar clases/cruz", 1, "no tiene subcarpetas con ficheros BMP"},
        {"evaluar sola", 1, "La clase «unica» tiene una sola imagen"},
        {"evaluar clases --sigma 2,0.001", 2, "«0.001» no es válido"},
        {"evaluar clases --csv no-hay/cifras.csv", 1, "No se puede escribir el fichero"},
        {"evaluar sola --json", 1, R"({"code":1,"message":"La clase «unica»)"},
        {"evaluar clases --json --sigma x", 2, R"({"code":2,"message":"--sigma: «x» no es válido)"},
    };
    for (const auto& caso : casos) {
        const auto s = Ejecutar(caso.argumentos);
        EXPECT_EQ(s.estado, caso.estado) << caso.argumentos;
        // Both streams are searched together, so the table need not say which one carries the
        // plain or the JSON message.
        EXPECT_NE((s.err + s.out).find(caso.mensaje), std::string::npos) << caso.argumentos << "\n"
                                                                         << s.err << s.out;
    }
    EXPECT_TRUE(dibujado_.TemporalVacia());
}

// A temporary folder that is missing or is a file is named, not an abort.
TEST_F(ComandoEvaluarTest, SinCarpetaTemporalLoDice) {
    std::ofstream(dibujado_.Carpeta() / "fichero") << "x";
    for (const char* tmpdir : {"no-existe", "fichero"}) {
        // The command is built by hand because Entorno would set TMPDIR to the good folder. Both
        // names are relative and resolve inside the set's folder after the cd.
        const auto s =
            prueba::EjecutarOrden("cd '" + dibujado_.Carpeta().Ruta().string() + "' && TMPDIR='" +
                                      tmpdir + "' " TRAZALIA_CLI " evaluar clases </dev/null",
                                  dibujado_.Carpeta() / "stderr.txt");
        EXPECT_EQ(s.estado, 1) << tmpdir;
        EXPECT_NE(s.err.find("La carpeta temporal no está disponible (TMPDIR)"), std::string::npos)
            << s.err;
    }
}

// A class folder that cannot be read stops the evaluation: leaving it out
// would change every figure.
TEST_F(ComandoEvaluarTest, UnaClaseIlegibleSeNombra) {
    // Permission bits do not stop root from reading, so the refusal could not be provoked.
    if (::geteuid() == 0) GTEST_SKIP() << "root lee cualquier carpeta";
    fs::permissions(dibujado_.Clases() + "/cruz", fs::perms::none);
    const auto s = Ejecutar("evaluar clases");
    // Access is restored before the checks, so the folder can be read and removed again even when
    // one of them fails.
    fs::permissions(dibujado_.Clases() + "/cruz", fs::perms::owner_all);
    EXPECT_EQ(s.estado, 1);
    EXPECT_NE(s.err.find("No se puede leer la carpeta"), std::string::npos) << s.err;
}

// Looks for the file name at any depth. The command creates and deletes entries during the walk,
// so errors are collected instead of thrown: a failed step ends the walk with false, and the
// polling caller simply tries again.
bool HayColeccionTemporal(const fs::path& carpeta, const char* fichero = "registro.db") {
    std::error_code error;
    for (fs::recursive_directory_iterator it(carpeta, error), fin; !error && it != fin;
         it.increment(error))
        if (it->path().filename() == fichero) return true;
    return false;
}

// On the demo's 36 samples, long enough to be stopped while it works.
TEST_F(ComandoEvaluarTest, CtrlCCancelaSinDejarLaColeccionTemporal) {
    const auto demo = Ejecutar("demo --carpeta-evaluacion muestras");
    ASSERT_EQ(demo.estado, 0) << demo.err;
    EXPECT_EQ(demo.out.rfind("36 siluetas en 6 clases", 0), 0u) << demo.out;
    const fs::path err = dibujado_.Carpeta() / "cancelado.txt";
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        // With exec the shell is replaced by the command, so hijo is the command's own process id:
        // SIGINT reaches it directly and waitpid returns its status, not a shell's.
        const std::string orden = Entorno() + "exec " TRAZALIA_CLI " evaluar muestras 2>'" +
                                  err.string() + "' </dev/null";
        execl("/bin/sh", "sh", "-c", orden.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails. Leaving with _exit keeps the child from running the rest of
        // the test and the fixture's cleanup on the parent's folder.
        _exit(127);
    }
    // Bounded, so that a command that never starts fails the test instead of hanging it.
    for (int i = 0; i < 6000 && !HayColeccionTemporal(dibujado_.Temporal()); ++i) usleep(10'000);
    // The wait above lasts at most 6000 polls of 10 ms, about a minute. The signal is sent even if
    // the file never appeared, and the checks below then decide.
    kill(hijo, SIGINT);
    int estado = 0;
    ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
    // The command must handle the signal and exit by itself; being killed by it would fail here.
    // The status 130 is 128 plus 2, the number of SIGINT.
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 130);
    EXPECT_NE(Leer(err).find("Evaluación cancelada."), std::string::npos) << Leer(err);
    EXPECT_TRUE(dibujado_.TemporalVacia());
}

// evaluar --ajustar on six families of four drawn samples: the JSON's table,
// the held-out figures, the command lines, the chart, and --aplicar creating
// the group with the winner's settings.
class ComandoAjustarTest : public ComandoEvaluarTest {
protected:
    // Sample n goes to folder n % 6, so folder 0 gets 0, 6, 12 and 18. That makes four images per
    // class, the fewest --ajustar accepts. A fatal failure here keeps the test body from running.
    void SetUp() override {
        for (int n = 0; n < 24; ++n) {
            const fs::path clase = dibujado_.Carpeta().Ruta() / "familias" / std::to_string(n % 6);
            fs::create_directories(clase);
            ASSERT_TRUE(EscribirBmpGris((clase / (std::to_string(n) + ".bmp")).string(), 96, 96,
                                        DibujarMuestra(n, 96)));
        }
        ASSERT_EQ(Ejecutar("--bd col.db bd iniciar").estado, 0);
    }
};

TEST_F(ComandoAjustarTest, TablaValidacionOrdenesGraficaYGrupo) {
    const auto s = Ejecutar(
        "--bd col.db evaluar familias --ajustar --medida p5 --json --grafica a.svg --aplicar "
        "Mejor");
    ASSERT_EQ(s.estado, 0) << s.err;
    const auto json = nlohmann::json::parse(s.out);
    EXPECT_EQ(json["medida"], "P@5");
    EXPECT_FALSE(json["cancelada"].get<bool>());
    EXPECT_GT(json["combinaciones"].size(), 100u);
    EXPECT_EQ(json["pliegues"].size(), 2u);
    // The held-out figures must cover all 24 images, not just those of one fold.
    EXPECT_EQ(json["validacion"]["ajustada"]["imagenes"], 24);
    const auto& ganadora = json["ganadora"];
    EXPECT_TRUE(ganadora["todas"].is_object());
    const std::string orden = json["ordenes"]["buscar"];
    // The suggested search already names the group that --aplicar creates, so it can be used as
    // printed once EJEMPLO is replaced.
    EXPECT_EQ(orden.rfind("trazalia-cli buscar imagen EJEMPLO --grupo Mejor ", 0), 0u) << orden;
    EXPECT_EQ(Leer(dibujado_.Carpeta() / "a.svg").rfind("<svg ", 0), 0u);
    EXPECT_TRUE(dibujado_.TemporalVacia());

    const std::string listado = Ejecutar("--bd col.db grupo listar").out;
    std::ostringstream esperado;
    // Sigma is taken out as a double so that the stream's two decimals apply, 2 becoming 2.00; the
    // JSON values streamed after it use their own number format. Margin 5 and 2 neighbours are
    // written as constants, so the group must have them whichever combination wins.
    esperado << "Mejor\t" << std::fixed << std::setprecision(2) << ganadora["sigma"].get<double>()
             << "\tumbrales " << ganadora["umbralInferior"] << "/" << ganadora["umbralSuperior"]
             << ", máx. " << ganadora["maxPuntos"] << " puntos, margen umbraliz. 5, 2 vecinos\n";
    EXPECT_EQ(listado, esperado.str());
}

// The classes in clases have only three images. The last two commands use familias, which is large
// enough, so their status 2 comes from giving --medida or --aplicar without --ajustar.
TEST_F(ComandoAjustarTest, SinCuatroPorClaseOSinAjustarSeRechaza) {
    const auto pocas = Ejecutar("evaluar clases --ajustar");
    EXPECT_EQ(pocas.estado, 1);
    EXPECT_NE(pocas.err.find("al menos 4"), std::string::npos) << pocas.err;
    EXPECT_EQ(Ejecutar("evaluar familias --medida p5").estado, 2);
    EXPECT_EQ(Ejecutar("evaluar familias --aplicar G").estado, 2);
}

// Ctrl-C prints the best combination so far, exits with 130 and leaves nothing.
TEST_F(ComandoAjustarTest, CtrlCDaLaMejorHastaAhora) {
    const fs::path out = dibujado_.Carpeta() / "mejor.txt";
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        // Here standard output is kept and standard error dropped, because the best combination so
        // far is a result and must be printed as one even after a cancel.
        const std::string orden = Entorno() +
                                  "exec " TRAZALIA_CLI " evaluar familias --ajustar >'" +
                                  out.string() + "' 2>/dev/null </dev/null";
        execl("/bin/sh", "sh", "-c", orden.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The adjustment's scratch file has another name than a plain evaluation's, hence the
    // argument. Its appearance only shows that work has begun, not that a combination has been
    // measured, so a further pause follows.
    for (int i = 0; i < 6000 && !HayColeccionTemporal(dibujado_.Temporal(), "ajuste.db"); ++i)
        usleep(10'000);
    usleep(1'000'000);  // a few measures made; the whole run takes several seconds
    kill(hijo, SIGINT);
    int estado = 0;
    ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 130);
    const std::string texto = Leer(out);
    EXPECT_NE(texto.find("(cancelado: lo mejor hasta ahora)"), std::string::npos) << texto;
    // This line needs at least one finished measure, so a signal that arrives too early would make
    // it fail.
    EXPECT_NE(texto.find("La mejor: sigma"), std::string::npos) << texto;
    EXPECT_TRUE(dibujado_.TemporalVacia());
}

}  // namespace
