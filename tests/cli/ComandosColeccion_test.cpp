// trazalia-cli grupo, imagen and demo, run as a user runs them on a SQLite
// collection: messages on stderr, listings on stdout, exit status.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EjecutarOrden.h"
#include "collection/Imagenes.h"
#include "collection/MensajesColeccion.h"
#include "collection/Muestras.h"
#include "db/ODatabase.h"

namespace {

namespace fs = std::filesystem;

using prueba::Salida;

class ComandosColeccionTest : public testing::Test {
protected:
    void SetUp() override {
        carpeta_ =
            fs::temp_directory_path() / ("trazalia-coleccion-cli-" + std::to_string(getpid()));
        fs::create_directories(carpeta_ / "imagenes");
        ASSERT_EQ(GenerarMuestras((carpeta_ / "imagenes").string(), 6, 96).size(), 6u);
        std::ofstream(carpeta_ / "imagenes" / "roto.bmp") << "no es un bmp";
        ASSERT_EQ(Ejecutar("bd iniciar").estado, 0);
    }
    void TearDown() override { fs::remove_all(carpeta_); }

    // In the test's folder, with stdin not a terminal and the default
    // database inside the folder.
    Salida Ejecutar(const std::string& argumentos) {
        return prueba::EjecutarOrden("cd '" + carpeta_.string() + "' && TRAZALIA_DEFAULT_DB='" +
                                         (carpeta_ / "defecto.db").string() + "' " TRAZALIA_CLI +
                                         std::string(" --bd col.db ") + argumentos + " </dev/null",
                                     carpeta_ / "stderr.txt");
    }

    static int Lineas(const std::string& texto) {
        return static_cast<int>(std::count(texto.begin(), texto.end(), '\n'));
    }

    fs::path carpeta_;
};

TEST_F(ComandosColeccionTest, GruposConSusMensajes) {
    EXPECT_EQ(Ejecutar("grupo anadir Peces 2.456").estado, 0);
    const auto repetido = Ejecutar("grupo anadir Peces 3");
    EXPECT_EQ(repetido.estado, 1);
    EXPECT_NE(repetido.err.find(kMsgGrupoRechazado), std::string::npos);
    EXPECT_NE(Ejecutar("grupo anadir '   ' 3").err.find(kMsgNombreGrupoIncorrecto),
              std::string::npos);
    EXPECT_NE(Ejecutar("grupo anadir Hojas 1e3").err.find(kMsgSigmaIncorrecto), std::string::npos);
    EXPECT_EQ(Ejecutar("grupo listar").out, "Peces\t2.46\n");

    // Without a terminal to ask on, nothing is deleted unless --si says so.
    EXPECT_EQ(Ejecutar("grupo eliminar Peces").estado, 1);
    EXPECT_EQ(Ejecutar("grupo listar").out, "Peces\t2.46\n");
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

    const auto otra = Ejecutar("imagen anadir G imagenes/estrella_01.bmp");
    EXPECT_EQ(otra.estado, 1);
    EXPECT_NE(otra.err.find(kMsgImagenDuplicada), std::string::npos);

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

// Ctrl-C stops a batch between files: what was registered stays, the summary
// says so, and the exit status is 130.
TEST_F(ComandosColeccionTest, CtrlCCancelaElRegistroMasivo) {
    ASSERT_EQ(Ejecutar("grupo anadir G 2").estado, 0);
    const fs::path muchas = carpeta_ / "muchas";
    fs::create_directories(muchas);
    ASSERT_EQ(GenerarMuestras(muchas.string(), 150, 256).size(), 150u);
    const fs::path err = carpeta_ / "cancelado.txt";
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        const std::string orden = "cd '" + carpeta_.string() +
                                  "' && exec " TRAZALIA_CLI
                                  " --bd col.db imagen anadir G muchas --sin-vistas -j 1 2>'" +
                                  err.string() + "' </dev/null";
        execl("/bin/sh", "sh", "-c", orden.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ODatabase db;
    ASSERT_EQ(db.Open((carpeta_ / "col.db").string(), "", ""), 0);
    // Bounded, so that a command that never registers fails the test instead of hanging it.
    for (int intento = 0; intento < 6000 && ImagenesDeGrupo(db, "G").size() < 2; ++intento)
        usleep(10'000);
    kill(hijo, SIGINT);
    int estado = 0;
    ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 130);
    std::stringstream texto;
    texto << std::ifstream(err).rdbuf();
    const auto registradas = ImagenesDeGrupo(db, "G").size();
    EXPECT_LT(registradas, 150u);
    EXPECT_NE(texto.str().find("Registradas: " + std::to_string(registradas) + " de 150"),
              std::string::npos)
        << texto.str();
    EXPECT_NE(texto.str().find("Registro cancelado"), std::string::npos) << texto.str();
}

TEST_F(ComandosColeccionTest, DemoEsIdempotente) {
    const std::string demo = "demo --carpeta ejemplos";
    for (int vez = 0; vez < 2; ++vez) {
        const auto s = Ejecutar(demo);
        EXPECT_EQ(s.estado, 0) << s.err;
        EXPECT_EQ(s.out.rfind("Grupo Ejemplos (sigma 2.00): 36 imágenes\n", 0), 0u) << s.out;
        EXPECT_EQ(Lineas(s.out), 37);
    }
    EXPECT_TRUE(fs::exists(carpeta_ / "ejemplos" / "Vistas" / "cruz_01v4.bmp"));
}

}  // namespace
