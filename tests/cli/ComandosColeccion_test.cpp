// trazalia-cli grupo, imagen and demo, run as a user runs them on a SQLite
// collection: messages on stderr, listings on stdout, exit status.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "EjecutarOrden.h"
#include "collection/Imagenes.h"
#include "collection/MensajesColeccion.h"
#include "collection/Muestras.h"
#include "db/ODatabase.h"
#include "db/ODynaset.h"
#include "tests/support/CCarpetaTemporal.h"
#include "tests/support/ValorOperacion.h"

namespace {

namespace fs = std::filesystem;

using prueba::Salida;

class ComandosColeccionTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(carpeta_ / "imagenes");
        ASSERT_EQ(GenerarMuestras((carpeta_ / "imagenes").string(), 6, 96).size(), 6u);
        std::ofstream(carpeta_ / "imagenes" / "roto.bmp") << "no es un bmp";
        ASSERT_EQ(Ejecutar("bd iniciar").estado, 0);
    }

    // In the test's folder, with stdin not a terminal and the default
    // database and the user's data folder (views) inside the folder.
    Salida Ejecutar(const std::string& argumentos) {
        return prueba::EjecutarOrden("cd '" + carpeta_.string() + "' && XDG_DATA_HOME='" +
                                         (carpeta_ / "datos").string() + "' TRAZALIA_DEFAULT_DB='" +
                                         (carpeta_ / "defecto.db").string() + "' " TRAZALIA_CLI +
                                         std::string(" --bd col.db ") + argumentos + " </dev/null",
                                     carpeta_ / "stderr.txt");
    }

    // Starts `imagen anadir G muchas OPCIONES`, stops it with `senal` once two
    // images are registered, and checks the summary.
    void CancelarRegistroMasivo(int senal, const std::string& opciones = "--sin-vistas -j 1");

    static int Lineas(const std::string& texto) {
        return static_cast<int>(std::count(texto.begin(), texto.end(), '\n'));
    }

    CCarpetaTemporal temporal_{"coleccion-cli"};
    const fs::path carpeta_ = temporal_.Ruta();
};

TEST_F(ComandosColeccionTest, GruposConSusMensajes) {
    EXPECT_EQ(Ejecutar("grupo anadir Peces 2.456").estado, 0);
    const auto repetido = Ejecutar("grupo anadir Peces 3");
    EXPECT_EQ(repetido.estado, 1);
    EXPECT_NE(repetido.err.find(kMsgGrupoRechazado), std::string::npos);
    EXPECT_NE(Ejecutar("grupo anadir '   ' 3").err.find(kMsgNombreGrupoIncorrecto),
              std::string::npos);
    EXPECT_NE(Ejecutar("grupo anadir Hojas 1e3").err.find(kMsgSigmaIncorrecto), std::string::npos);
    EXPECT_EQ(Ejecutar("grupo listar").out, "Peces\t2.46\tajustes de la sesión\n");

    // Without a terminal to ask on, nothing is deleted unless --si says so.
    EXPECT_EQ(Ejecutar("grupo eliminar Peces").estado, 1);
    EXPECT_EQ(Ejecutar("grupo listar").out, "Peces\t2.46\tajustes de la sesión\n");
    EXPECT_EQ(Ejecutar("grupo eliminar Peces --si").estado, 0);
    EXPECT_EQ(Ejecutar("grupo listar").out, "");
    EXPECT_NE(Ejecutar("grupo eliminar Peces --si").err.find(kMsgGrupoInexistente),
              std::string::npos);
}

TEST_F(ComandosColeccionTest, RegistroMasivoConResumen) {
    ASSERT_EQ(Ejecutar("grupo anadir G 2").estado, 0);
    const auto primera = Ejecutar("imagen anadir G imagenes --sin-vistas --trabajos 2");
    EXPECT_EQ(primera.estado, 1);  // one file was refused
    EXPECT_NE(primera.err.find("Registradas: 6 de 7"), std::string::npos) << primera.err;
    EXPECT_NE(primera.err.find("roto.bmp: Error I/O: no se puede leer el archivo."),
              std::string::npos);
    EXPECT_EQ(Lineas(Ejecutar("imagen listar G").out), 6);

    // Already registered is no failure: a batch can be run again after an interruption.
    const auto otra = Ejecutar("imagen anadir G imagenes/estrella_01.bmp");
    EXPECT_EQ(otra.estado, 0);
    EXPECT_NE(otra.err.find("Ya registradas: 1"), std::string::npos) << otra.err;

    const auto puntos = Ejecutar("imagen puntos imagenes/estrella_01.bmp");
    EXPECT_EQ(puntos.estado, 0);
    EXPECT_EQ(puntos.out.rfind("Orden\tCurvatura\tSigno", 0), 0u);
    EXPECT_GE(Lineas(puntos.out), 3);

    EXPECT_EQ(Ejecutar("imagen eliminar imagenes/estrella_01.bmp --si").estado, 0);
    EXPECT_EQ(Lineas(Ejecutar("imagen listar G").out), 5);
    EXPECT_NE(Ejecutar("imagen puntos imagenes/estrella_01.bmp").err.find(kMsgImagenInexistente),
              std::string::npos);
    EXPECT_EQ(Ejecutar("imagen anadir NoHay imagenes").estado, 1);
}

// A group created with analysis options keeps them: its registrations and the
// searches within it analyse with them, options that contradict them are
// refused, and reanalizar changes them image by image.
TEST_F(ComandosColeccionTest, UnGrupoConSusPropiosAjustes) {
    ASSERT_EQ(Ejecutar("grupo anadir P 2 --umbral-inferior 15 --umbral-superior 15").estado, 0);
    EXPECT_EQ(Ejecutar("grupo listar").out,
              "P\t2.00\tumbrales 15/15, máx. 25 puntos, margen umbraliz. 5, 2 vecinos\n");
    const auto contraria = Ejecutar("imagen anadir P imagenes --umbral-inferior 10");
    EXPECT_EQ(contraria.estado, 1);
    EXPECT_NE(contraria.err.find("grupo reanalizar"), std::string::npos) << contraria.err;
    EXPECT_EQ(Ejecutar("imagen listar P").out, "");
    EXPECT_EQ(Ejecutar("imagen anadir P imagenes --umbral-inferior 15 --sin-vistas").estado, 1);
    const std::string listado = Ejecutar("imagen listar P").out;
    const int registradas = Lineas(listado);
    ASSERT_GE(registradas, 3) << listado;
    const std::string primera = listado.substr(0, listado.find('\t'));
    const std::string segunda = listado.substr(listado.find('\n') + 1);

    // The example is analysed with the group's settings, so it finds itself at 100 %.
    const auto propia = Ejecutar("buscar imagen '" + primera + "' --grupo P --primeros 1");
    EXPECT_NE(propia.out.find(fs::path(primera).filename().string()), std::string::npos);
    EXPECT_NE(propia.out.find(" 100 "), std::string::npos) << propia.out;

    const std::string apartada = segunda.substr(0, segunda.find('\t'));
    std::error_code error;
    fs::rename(apartada, carpeta_ / "apartada.bmp", error);
    const auto reanalisis = Ejecutar("grupo reanalizar P --max-puntos 30 --sin-vistas");
    EXPECT_EQ(reanalisis.estado, 1);  // one file is missing
    EXPECT_NE(reanalisis.err.find("Reanalizadas: " + std::to_string(registradas - 1) + " de " +
                                  std::to_string(registradas)),
              std::string::npos)
        << reanalisis.err;
    EXPECT_NE(reanalisis.err.find(apartada + ": No existe el fichero"), std::string::npos);
    EXPECT_EQ(Ejecutar("grupo listar").out,
              "P\t2.00\tumbrales 15/15, máx. 30 puntos, margen umbraliz. 5, 2 vecinos\n");
    EXPECT_EQ(Lineas(Ejecutar("imagen listar P").out), registradas);  // the missing one kept
    EXPECT_EQ(Ejecutar("grupo reanalizar NoHay").estado, 1);
}

// Ctrl-C stops a batch between files: what was registered stays, the summary
// says so, and the exit status is 130.
// Ctrl-C, SIGHUP (a closed terminal) and SIGQUIT stop it the same clean way.
TEST_F(ComandosColeccionTest, CtrlCCancelaElRegistroMasivo) {
    const fs::path muchas = carpeta_ / "muchas";
    fs::create_directories(muchas);
    ASSERT_EQ(GenerarMuestras(muchas.string(), 150, 256).size(), 150u);
    for (int senal : {SIGINT, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(senal);
        for (const char* fichero : {"col.db", "col.db-wal", "col.db-shm"})
            fs::remove(carpeta_ / fichero);
        ASSERT_EQ(Ejecutar("bd iniciar").estado, 0);
        CancelarRegistroMasivo(senal);
    }
}

void ComandosColeccionTest::CancelarRegistroMasivo(int senal, const std::string& opciones) {
    ASSERT_EQ(Ejecutar("grupo anadir G 2").estado, 0);
    const fs::path err = carpeta_ / "cancelado.txt";
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        const std::string orden = "cd '" + carpeta_.string() +
                                  "' && exec " TRAZALIA_CLI " --bd col.db imagen anadir G muchas " +
                                  opciones + " 2>'" + err.string() + "' </dev/null";
        execl("/bin/sh", "sh", "-c", orden.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ODatabase db;
    ASSERT_EQ(db.Open((carpeta_ / "col.db").string(), "", ""), 0);
    // Bounded, so that a command that never registers fails the test instead of hanging it.
    for (int intento = 0; intento < 6000 && Valor(ImagenesDeGrupo(db, "G")).size() < 2; ++intento)
        usleep(10'000);
    kill(hijo, senal);
    int estado = 0;
    ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 130);
    std::stringstream texto;
    texto << std::ifstream(err).rdbuf();
    const auto registradas = Valor(ImagenesDeGrupo(db, "G")).size();
    EXPECT_LT(registradas, 150u);
    EXPECT_NE(texto.str().find("Registradas: " + std::to_string(registradas) + " de 150"),
              std::string::npos)
        << texto.str();
    EXPECT_NE(texto.str().find("Registro cancelado"), std::string::npos) << texto.str();
}

// A closed terminal in the middle of a batch that writes views, analyses
// running in parallel: every view left belongs to a registered image, and
// each registered image has all of its views.
TEST_F(ComandosColeccionTest, UnaSenalDuranteElRegistroNoDejaVistasAMedias) {
    const fs::path muchas = carpeta_ / "muchas";
    const fs::path vistas = carpeta_ / "vistas";
    fs::create_directories(muchas);
    fs::create_directories(vistas);
    ASSERT_EQ(GenerarMuestras(muchas.string(), 150, 256).size(), 150u);
    CancelarRegistroMasivo(SIGHUP, "--vistas vistas -j 4");
    ODatabase db;
    ASSERT_EQ(db.Open((carpeta_ / "col.db").string(), "", ""), 0);
    std::map<std::string, int> vistasPorImagen;
    for (const auto& imagen : Valor(ImagenesDeGrupo(db, "G")))
        vistasPorImagen[fs::path(imagen.nombre).stem().string()] = 0;
    ASSERT_FALSE(vistasPorImagen.empty());
    for (const auto& vista : fs::directory_iterator(vistas)) {
        const std::string nombre = vista.path().stem().string();  // NAMEvK
        const auto imagen = vistasPorImagen.find(nombre.substr(0, nombre.size() - 2));
        ASSERT_NE(imagen, vistasPorImagen.end()) << "vista sin imagen: " << nombre;
        ++imagen->second;
    }
    for (const auto& [imagen, cuantas] : vistasPorImagen)
        EXPECT_EQ(cuantas, vistasPorImagen.begin()->second) << imagen;
    EXPECT_GT(vistasPorImagen.begin()->second, 0);
}

TEST_F(ComandosColeccionTest, DemoEsIdempotente) {
    const std::string demo = "demo --carpeta ejemplos";
    for (int vez = 0; vez < 2; ++vez) {
        const auto s = Ejecutar(demo);
        EXPECT_EQ(s.estado, 0) << s.err;
        EXPECT_EQ(s.out.rfind("Grupo Ejemplos (sigma 2.00): 36 imágenes\n", 0), 0u) << s.out;
        EXPECT_EQ(Lineas(s.out), 37);
    }
    // In the views folder the desktop browser reads.
    EXPECT_TRUE(fs::exists(carpeta_ / "datos" / "trazalia" / "Vistas" / "cruz_01v4.bmp"));
}

// Every argument error is Spanish, names its cause and exits with 2.
TEST_F(ComandosColeccionTest, ErroresDeArgumentosEnEspanol) {
    const struct {
        const char* argumentos;
        const char* mensaje;
    } casos[] = {
        {"foo", "Orden desconocida: foo."},
        {"grupo", "Falta la orden."},
        {"grupo anadir", "Falta NOMBRE."},
        {"grupo listar --foo", "Opción desconocida: --foo."},
        {"grupo listar sobra", "Argumento de más: sobra."},
        {"buscar datos --punto 40,+,30 --umbral 101",
         "«101» no es válido: se espera un número entero de 0 a 100."},
        {"buscar datos --punto 40,+,30 --primeros 99999999999999999999",
         "se espera un número entero de 0 a 2147483647."},
        {"buscar datos --punto 40,+,30 --sigma nan",
         "«nan» no es válido: se espera un número mayor que 0."},
        {"buscar datos --punto 40,+,30 --orden tamano", "«tamano» no es válido"},
        {"buscar datos --todos --grupo G --punto 40,+,30", "no pueden usarse juntas"},
        {"analizar x.bmp --sigma 0", "se espera un número mayor que 0."},
        {"imagen anadir G imagenes -j 0", "se espera un número entero de 1 a 64."},
    };
    for (const auto& caso : casos) {
        const auto s = Ejecutar(caso.argumentos);
        EXPECT_EQ(s.estado, 2) << caso.argumentos;
        EXPECT_EQ(s.out, "") << caso.argumentos;
        EXPECT_NE(s.err.find(caso.mensaje), std::string::npos) << caso.argumentos << "\n" << s.err;
        EXPECT_NE(s.err.find("Ejecute con --help"), std::string::npos) << s.err;
        EXPECT_LT(s.err.size(), 300u) << s.err;
    }
}

TEST_F(ComandosColeccionTest, AyudaYVersionEnEspanol) {
    const auto ayuda = Ejecutar("--help");
    EXPECT_EQ(ayuda.estado, 0);
    for (const char* texto : {"Uso: trazalia-cli", "Órdenes:", "Opciones:", "Muestra la versión"})
        EXPECT_NE(ayuda.out.find(texto), std::string::npos) << texto << "\n" << ayuda.out;
    const auto orden = Ejecutar("grupo anadir --help");
    for (const char* texto : {"Argumentos:", "OBLIGATORIO", "TEXTO"})
        EXPECT_NE(orden.out.find(texto), std::string::npos) << texto << "\n" << orden.out;
    for (const auto& s : {ayuda, orden})
        for (const char* ingles : {"Usage", "Options", "SUBCOMMAND", "Subcommands", "REQUIRED",
                                   "Positionals", "Print this help"})
            EXPECT_EQ(s.out.find(ingles), std::string::npos) << ingles << "\n" << s.out;
    const auto version = Ejecutar("--version");
    EXPECT_EQ(version.estado, 0);
    EXPECT_EQ(version.out, "trazalia-cli 0.1\n");
}

TEST_F(ComandosColeccionTest, SigmaDeGrupoQueQuedaEnCeroSeRechaza) {
    for (const char* sigma : {"0", "0.00", "0.001"}) {
        const auto s = Ejecutar(std::string("grupo anadir Cero ") + sigma);
        EXPECT_EQ(s.estado, 2) << sigma;
        EXPECT_NE(s.err.find(kMsgSigmaIncorrecto), std::string::npos) << s.err;
    }
    EXPECT_EQ(Ejecutar("grupo anadir Cero 0.01").estado, 0);
    EXPECT_EQ(Ejecutar("grupo listar").out, "Cero\t0.01\tajustes de la sesión\n");
}

// A name cannot break the tab-separated columns nor send escapes to the terminal.
TEST_F(ComandosColeccionTest, LosListadosEscapanLosCaracteresDeControl) {
    ASSERT_EQ(Ejecutar("grupo anadir \"$(printf 'a\\tb\\033[31mc\\\\d')\" 2").estado, 0);
    EXPECT_EQ(Ejecutar("grupo listar").out, "a\\tb\\e[31mc\\\\d\t2.00\tajustes de la sesión\n");
}

// The database cannot be opened: its own exit status, and the reason.
// Another connection holds the write lock for the whole command: a write
// and a search on the working tables each wait their bounded time, then say
// the database is busy; a search in memory only reads, and goes on.
TEST_F(ComandosColeccionTest, UnaBaseBloqueadaSeDiceOcupada) {
    ASSERT_EQ(Ejecutar("grupo anadir G 2").estado, 0);
    ODatabase ocupante;
    ASSERT_EQ(ocupante.Open((carpeta_ / "col.db").string(), "", ""), 0);
    ASSERT_EQ(ocupante.ExecuteSQL("BEGIN EXCLUSIVE"), 0) << ocupante.GetErrorText();
    ASSERT_EQ(ocupante.ExecuteSQL("INSERT INTO Grupo VALUES ('Ocupante', 1)"), 0);
    for (const char* orden :
         {"grupo anadir Nuevo 2", "imagen anadir G imagenes/estrella_01.bmp --sin-vistas",
          "buscar datos --todos --punto 40,+,30 --motor sql"}) {
        const auto s = Ejecutar(orden);
        EXPECT_EQ(s.estado, 3) << orden << "\n" << s.out << s.err;
        EXPECT_NE(s.err.find("La base de datos está ocupada: otra conexión la tiene bloqueada."),
                  std::string::npos)
            << orden << "\n"
            << s.err;
    }
    const auto enMemoria = Ejecutar("buscar datos --todos --punto 40,+,30");
    EXPECT_EQ(enMemoria.estado, 0) << enMemoria.err;
    ASSERT_EQ(ocupante.ExecuteSQL("COMMIT"), 0) << ocupante.GetErrorText();
    EXPECT_EQ(Ejecutar("grupo listar").out,
              "G\t2.00\tajustes de la sesión\nOcupante\t1.00\tajustes de la sesión\n");
}

// Every command that opens a collection, on a database that cannot be opened
// or reached: the same status 3 and the database's reason, whichever command.
TEST_F(ComandosColeccionTest, SinBaseDeDatosCadaOrdenSaleConTres) {
    for (const char* clase : {"clases/uno", "clases/dos"}) {
        fs::create_directories(carpeta_ / clase);
        ASSERT_EQ(GenerarMuestras((carpeta_ / clase).string(), 2, 96).size(), 2u);
    }
    const std::vector<std::string> ordenes{
        "grupo anadir G 2",
        "grupo eliminar G --si",
        "grupo listar",
        "imagen anadir G imagenes",
        "imagen eliminar x.bmp --si",
        "imagen listar G",
        "imagen puntos x.bmp",
        "demo --carpeta ejemplos",
        "bd iniciar",
        "bd comprobar",
        "bd comprobar --reparar",
        "bd estado",
        "fsql 'SELECT Nombre FROM Imagen'",
        "buscar imagen imagenes/roto.bmp",
        "buscar datos --todos --punto 40,+,30",
        "buscar datos --todos --punto 40,+,30 --json",
        "evaluar clases",
    };
    // A SQLite file whose folder is a plain file (so not even `bd iniciar` can
    // make it), and a server port with nothing listening on the loopback
    // address (9, discard): refused at once.
    std::ofstream(carpeta_ / "fichero") << "no es una carpeta";
    for (const char* bd : {"fichero/col.db", "postgresql://127.0.0.1:9/x"}) {
        for (const auto& orden : ordenes) {
            const auto s = prueba::EjecutarOrden(
                "cd '" + carpeta_.string() + "' && TRAZALIA_DB_PASSWORD=x " TRAZALIA_CLI " --bd '" +
                    bd + "' " + orden + " </dev/null",
                carpeta_ / "e");
            EXPECT_EQ(s.estado, 3) << bd << " " << orden << "\n" << s.out << s.err;
            EXPECT_NE(s.err.find("No se pudo conectar con la base de datos"), std::string::npos)
                << bd << " " << orden << "\n"
                << s.err;
            if (orden.ends_with("--json")) {
                EXPECT_NE(s.out.find("\"code\":3"), std::string::npos);
            }
        }
    }
}

// A command exits 0 only if its output reached its reader; a message that
// cannot be shown (stderr closed) still ends with the status, never an abort.
TEST_F(ComandosColeccionTest, LaSalidaPerdidaEsUnFallo) {
    ASSERT_EQ(Ejecutar("grupo anadir Peces 2").estado, 0);
    for (const char* orden : {"grupo listar >/dev/full", "grupo listar >&-",
                              "buscar datos --todos --punto 40,+,30 --json >/dev/full",
                              "buscar datos --todos --punto 40,+,30 >/dev/full"}) {
        const auto s = Ejecutar(orden);
        EXPECT_EQ(s.estado, 1) << orden << s.err;
        EXPECT_NE(s.err.find("No se pudo escribir"), std::string::npos) << orden << s.err;
    }
    const auto sinError = prueba::EjecutarOrden("cd '" + carpeta_.string() +
                                                    "' && (" TRAZALIA_CLI
                                                    " --bd col.db grupo eliminar Nada --si 2>&-)",
                                                carpeta_ / "e");
    EXPECT_EQ(sinError.estado, 1);
}

// A page of the group name index whose cells point outside it: the listing
// and the search say the database is damaged instead of answering "nothing".
TEST_F(ComandosColeccionTest, UnIndiceDanadoEsUnFalloYNoUnaListaVacia) {
    ASSERT_EQ(Ejecutar("grupo anadir G 2").estado, 0);
    ASSERT_EQ(Ejecutar("imagen anadir G imagenes/estrella_01.bmp --sin-vistas").estado, 0);
    int pagina = 0, tamano = 0;
    {
        ODatabase db;
        ASSERT_EQ(db.Open((carpeta_ / "col.db").string(), "", ""), 0);
        ODynaset consulta;
        ASSERT_EQ(consulta.Open(db,
                                "SELECT rootpage, page_size FROM sqlite_master, "
                                "pragma_page_size WHERE name = 'Grupo_Nombre'"),
                  0);
        consulta.GetFieldValue("rootpage", &pagina);
        consulta.GetFieldValue("page_size", &tamano);
        ASSERT_EQ(db.ExecuteSQL("PRAGMA wal_checkpoint(TRUNCATE)"), 0);
    }
    ASSERT_GT(pagina, 0);
    {
        std::fstream fichero(carpeta_ / "col.db", std::ios::in | std::ios::out | std::ios::binary);
        fichero.seekp(static_cast<std::streamoff>(pagina - 1) * tamano +
                      8);  // the leaf's cell pointers
        fichero.write("\xde\xad\xbe\xef\xde\xad\xbe\xef", 8);
    }
    for (const char* orden : {"grupo listar", "buscar imagen imagenes/estrella_01.bmp"}) {
        const auto s = Ejecutar(orden);
        EXPECT_EQ(s.estado, 3) << orden << "\n" << s.out << s.err;
        EXPECT_NE(s.err.find("dañad"), std::string::npos) << orden << "\n" << s.err;
    }
}

// What a search could not search: names refused when the group is made, the
// same sigma check as evaluar's.
TEST_F(ComandosColeccionTest, NombresYSigmasQueNoSePuedenBuscarSeRechazanAlCrear) {
    const struct {
        std::string argumentos;
        std::string mensaje;
    } casos[] = {
        {"'" + std::string(1001, 'n') + "' 3",
         "El nombre del grupo es demasiado largo (1001 bytes)"},
        {"'Evaluación temporal 12' 3", "son de los grupos temporales de «evaluar»"},
        {"Grande 1" + std::string(300, '0'), kMsgSigmaIncorrecto},
        {"Grande 1001", kMsgSigmaIncorrecto},
    };
    for (const auto& c : casos) {
        const auto s = Ejecutar("grupo anadir " + c.argumentos);
        EXPECT_EQ(s.estado, 2) << c.argumentos;
        EXPECT_NE(s.err.find(c.mensaje), std::string::npos) << s.err;
    }
    EXPECT_EQ(Ejecutar("evaluar imagenes --sigma 1001").estado, 2);
    EXPECT_EQ(Ejecutar("grupo anadir '" + std::string(1000, 'n') + "' 1000").estado, 0);
}

// --json answers in JSON even when the command line is wrong.
TEST_F(ComandosColeccionTest, LosErroresDeUsoTambienEnJson) {
    const auto s = Ejecutar("buscar datos --todos --punto 40,+,30 --umbral 200 --json");
    EXPECT_EQ(s.estado, 2);
    EXPECT_EQ(s.out.rfind("{\"code\":2,\"message\":\"--umbral: «200» no es válido", 0), 0u)
        << s.out;
}

// An evaluation's temporary group is never listed; once its process is dead,
// the next open removes it with its images, and a live one stays.
TEST_F(ComandosColeccionTest, LosGruposTemporalesNoSeVenYSeRecogenMuertos) {
    char anfitrion[256] = {};
    ASSERT_EQ(gethostname(anfitrion, sizeof anfitrion - 1), 0);
    const std::string vivo = "Evaluación temporal " + std::to_string(getpid()) + " en " + anfitrion;
    const std::string muerto = "Evaluación temporal 99999999 en " + std::string(anfitrion);
    {
        ODatabase db;
        ASSERT_EQ(db.Open((carpeta_ / "col.db").string(), "", ""), 0);
        for (const auto& g : {vivo, muerto}) {
            ASSERT_EQ(db.ExecuteSQL("INSERT INTO Grupo VALUES ('" + g + "', 3)"), 0);
            std::string imagen = "INSERT INTO Imagen VALUES ('/t/";
            imagen.append(g).append(".bmp', 0, 1, 0, '").append(g).append("')");
            ASSERT_EQ(db.ExecuteSQL(imagen), 0);
        }
        ASSERT_EQ(db.ExecuteSQL("INSERT INTO Grupo VALUES ('Mio', 2)"), 0);
    }
    EXPECT_EQ(Ejecutar("grupo listar").out, "Mio\t2.00\tajustes de la sesión\n");
    ODatabase db;
    ASSERT_EQ(db.Open((carpeta_ / "col.db").string(), "", ""), 0);
    EXPECT_EQ(Valor(ImagenesDeGrupo(db, muerto)).size(), 0u);
    EXPECT_EQ(Valor(ImagenesDeGrupo(db, vivo)).size(), 1u);
}

std::string LineaDeOrdenes(pid_t pid) {
    std::stringstream texto;
    texto << std::ifstream("/proc/" + std::to_string(pid) + "/cmdline").rdbuf();
    return texto.str();
}

// A password written in the URI leaves the process's argument list at once.
TEST_F(ComandosColeccionTest, LaContrasenaDeLaUriNoQuedaEnLaListaDeArgumentos) {
    // A server that takes the connection and never answers keeps the command waiting.
    const int servidor = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in direccion{};
    direccion.sin_family = AF_INET;
    direccion.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(servidor, reinterpret_cast<sockaddr*>(&direccion), sizeof direccion), 0);
    ASSERT_EQ(listen(servidor, 1), 0);
    socklen_t largo = sizeof direccion;
    getsockname(servidor, reinterpret_cast<sockaddr*>(&direccion), &largo);
    const std::string uri =
        "postgresql://yo:secreto@127.0.0.1:" + std::to_string(ntohs(direccion.sin_port)) + "/x";
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        freopen("/dev/null", "r", stdin);
        freopen("/dev/null", "w", stderr);
        execl(TRAZALIA_CLI, TRAZALIA_CLI, "--bd", uri.c_str(), "grupo", "listar",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    std::string linea = LineaDeOrdenes(hijo);
    // Until the child runs the command and the command has read its arguments.
    const auto pendiente = [&] {
        return linea.find("postgresql://yo:") == std::string::npos ||
               linea.find("secreto") != std::string::npos;
    };
    for (int intento = 0; intento < 500 && pendiente(); ++intento) {
        usleep(10'000);
        linea = LineaDeOrdenes(hijo);
    }
    kill(hijo, SIGKILL);
    waitpid(hijo, nullptr, 0);
    close(servidor);
    EXPECT_EQ(linea.find("secreto"), std::string::npos) << linea;
    EXPECT_NE(linea.find("postgresql://yo:*******@127.0.0.1:"), std::string::npos) << linea;
}

}  // namespace

namespace {

// A damaged database is named first, then the command that checks it.
TEST_F(ComandosColeccionTest, UnaBaseDanadaNombraBdComprobar) {
    std::ofstream(carpeta_ / "col.db", std::ios::trunc)
        << std::string(4096, 'x') << " este archivo no es una base de datos";
    const auto s = Ejecutar("grupo listar");
    EXPECT_NE(s.estado, 0);
    EXPECT_NE(s.err.find("está dañado o no es una base de datos. Compruébela con «trazalia-cli bd "
                         "comprobar»."),
              std::string::npos)
        << s.err;
}

}  // namespace
