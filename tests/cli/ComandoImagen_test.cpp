// trazalia-cli imagen anadir and eliminar as a user runs them: where the views
// go, a batch run again, a file past the size limit, and files that are no
// regular files (named to any command that reads one).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "EjecutarOrden.h"
#include "collection/Muestras.h"
#include "tests/support/CCarpetaTemporal.h"

namespace {

namespace fs = std::filesystem;

using prueba::Salida;

class ComandoImagenTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(carpeta_ / "imagenes");
        ASSERT_EQ(GenerarMuestras((carpeta_ / "imagenes").string(), 6, 96).size(), 6u);
        ASSERT_EQ(Ejecutar("bd iniciar").estado, 0);
        ASSERT_EQ(Ejecutar("grupo anadir G 2").estado, 0);
    }

    // In the test's folder, with the user's data folder inside it and stdin not a terminal.
    Salida Ejecutar(const std::string& argumentos, const std::string& antes = "") {
        return prueba::EjecutarOrden(antes + "cd '" + carpeta_.string() + "' && XDG_DATA_HOME='" +
                                         (carpeta_ / "datos").string() + "' " TRAZALIA_CLI +
                                         std::string(" --bd col.db ") + argumentos + " </dev/null",
                                     carpeta_ / "stderr.txt");
    }

    static int Veces(const std::string& texto, const std::string& trozo) {
        int n = 0;
        for (auto p = texto.find(trozo); p != std::string::npos; p = texto.find(trozo, p + 1)) ++n;
        return n;
    }

    CCarpetaTemporal temporal_{"imagen-cli"};
    const fs::path carpeta_ = temporal_.Ruta();
};

// The views go to the user's data folder; the current folder gets nothing, and a
// file there that looks like a view is not the program's to remove.
TEST_F(ComandoImagenTest, VistasEnLaCarpetaDeDatosNuncaEnElDirectorioActual) {
    const fs::path vistas = carpeta_ / "datos" / "trazalia" / "Vistas";
    EXPECT_EQ(Ejecutar("--help").estado, 0);
    EXPECT_FALSE(fs::exists(carpeta_ / "datos"));
    ASSERT_EQ(Ejecutar("imagen anadir G imagenes/cruz_01.bmp").estado, 0);
    EXPECT_TRUE(fs::exists(vistas / "cruz_01v4.bmp"));
    EXPECT_FALSE(fs::exists(carpeta_ / "Vistas"));

    fs::create_directory(carpeta_ / "Vistas");
    std::ofstream(carpeta_ / "Vistas" / "cruz_01v3.bmp") << "del usuario";
    ASSERT_EQ(Ejecutar("imagen eliminar imagenes/cruz_01.bmp --si").estado, 0);
    EXPECT_FALSE(fs::exists(vistas / "cruz_01v4.bmp"));
    EXPECT_TRUE(fs::exists(carpeta_ / "Vistas" / "cruz_01v3.bmp"));
}

// Run again on the same folder, the images an interrupted run registered are counted
// apart, and the run succeeds when nothing else failed.
TEST_F(ComandoImagenTest, UnLoteRepetidoCuentaLasYaRegistradas) {
    ASSERT_EQ(
        Ejecutar("imagen anadir G imagenes/cruz_01.bmp imagenes/ele_01.bmp --sin-vistas").estado,
        0);
    const auto otra = Ejecutar("imagen anadir G imagenes --sin-vistas");
    EXPECT_EQ(otra.estado, 0) << otra.err;
    EXPECT_NE(otra.err.find("Registradas: 4 de 6"), std::string::npos) << otra.err;
    EXPECT_NE(otra.err.find("Ya registradas: 2"), std::string::npos) << otra.err;
    EXPECT_EQ(otra.err.find("Rechazadas"), std::string::npos) << otra.err;
}

// A folder gives every picture extension in any letter case, and nothing else.
TEST_F(ComandoImagenTest, UnaCarpetaDaTodasLasExtensionesDeImagen) {
    const fs::path mezcla = carpeta_ / "mezcla";
    fs::create_directories(mezcla);
    const auto muestras = GenerarMuestras(mezcla.string(), 3, 96, FormatoMuestras::Png);
    ASSERT_EQ(muestras.size(), 3u);
    fs::rename(muestras[1], mezcla / "cruz_01.PNG");
    fs::rename(muestras[2], mezcla / "ele_01.Png");
    fs::copy(carpeta_ / "imagenes" / "te_01.bmp", mezcla / "te_01.BMP");
    std::ofstream(mezcla / "notas.txt") << "no es una imagen";
    std::ofstream(mezcla / "sin_extension") << "tampoco";
    const auto s = Ejecutar("imagen anadir G mezcla --sin-vistas");
    EXPECT_EQ(s.estado, 0) << s.err;
    EXPECT_NE(s.err.find("Registradas: 4 de 4"), std::string::npos) << s.err;
    const auto listadas = Ejecutar("imagen listar G");
    EXPECT_NE(listadas.out.find("cruz_01.PNG"), std::string::npos) << listadas.out;
    EXPECT_EQ(listadas.out.find("notas"), std::string::npos) << listadas.out;
}

// A copy of an 8-bit grey BMP whose palette is tinted red: a colour BMP of 256
// colours, refused (code 4, naming the option) unless --convertir-color converts
// it by luminance, in imagen anadir as in analizar.
TEST_F(ComandoImagenTest, UnBmpEnColorSeRechazaSalvoConConvertirColor) {
    std::ifstream gris(carpeta_ / "imagenes" / "cruz_01.bmp", std::ios::binary);
    std::string bmp((std::istreambuf_iterator<char>(gris)), std::istreambuf_iterator<char>());
    ASSERT_GT(bmp.size(), 54u + 1024u);
    const std::size_t paleta = 14 + static_cast<std::uint8_t>(bmp[14]);  // after the header
    for (std::size_t entrada = paleta; entrada < paleta + 1024; entrada += 4) {
        const int rojo = static_cast<std::uint8_t>(bmp[entrada + 2]);
        bmp[entrada + 2] = static_cast<char>(std::min(255, rojo + 40));
    }
    std::ofstream(carpeta_ / "roja.bmp", std::ios::binary) << bmp;

    const auto rechazada = Ejecutar("imagen anadir G roja.bmp --sin-vistas");
    EXPECT_NE(rechazada.estado, 0) << rechazada.err;
    EXPECT_NE(rechazada.err.find("no es una gama de grises"), std::string::npos) << rechazada.err;
    EXPECT_NE(rechazada.err.find("--convertir-color"), std::string::npos) << rechazada.err;
    EXPECT_NE(Ejecutar("analizar roja.bmp").estado, 0);

    EXPECT_EQ(Ejecutar("analizar roja.bmp --convertir-color").estado, 0);
    const auto convertida = Ejecutar("imagen anadir G roja.bmp --sin-vistas --convertir-color");
    EXPECT_EQ(convertida.estado, 0) << convertida.err;
    EXPECT_NE(Ejecutar("imagen listar G").out.find("roja.bmp"), std::string::npos);
}

// A database file that reaches the size limit (ulimit -f) fails its write instead of
// killing the command: the batch stops there and says why once.
TEST_F(ComandoImagenTest, ElLimiteDeTamanoDetieneElLoteComoUnFalloDeEscritura) {
    const fs::path muchas = carpeta_ / "muchas";
    fs::create_directories(muchas);
    ASSERT_EQ(GenerarMuestras(muchas.string(), 60, 96).size(), 60u);
    const auto bloques = (fs::file_size(carpeta_ / "col.db") + 64 * 1024) / 512;
    const auto s = Ejecutar("imagen anadir G muchas --sin-vistas -j 1",
                            "ulimit -f " + std::to_string(bloques) + " && ");
    EXPECT_EQ(s.estado, 3) << s.err;  // the database failed
    EXPECT_EQ(Veces(s.err, "Registro detenido por un fallo de la base de datos"), 1) << s.err;
    EXPECT_EQ(s.err.find("Rechazadas"), std::string::npos) << s.err;
}

// A FIFO named to a command is refused at once. The helper writer lets a command that
// did wait for one go on, so that the test fails instead of hanging.
TEST_F(ComandoImagenTest, UnaFifoSeRechazaSinEsperar) {
    const fs::path fifo = carpeta_ / "fifo.bmp";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        const char* orden;
        const char* mensaje;
    } casos[] = {
        {"analizar fifo.bmp", "no se puede abrir el archivo"},
        {"imagen anadir G fifo.bmp", "fifo.bmp: Error I/O: no se puede abrir el archivo"},
        {"buscar imagen fifo.bmp --grupo G", "no se puede abrir el archivo"},
        {"buscar datos --grupo G --puntos fifo.bmp", "fifo.bmp"},
    };
    for (const auto& caso : casos) {
        std::thread escritor([&] { ::close(::open(fifo.c_str(), O_WRONLY)); });
        const auto s = Ejecutar(caso.orden);
        const int lector = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        escritor.join();
        ::close(lector);
        EXPECT_NE(s.estado, 0) << caso.orden;
        EXPECT_NE(s.err.find(caso.mensaje), std::string::npos) << caso.orden << ": " << s.err;
    }
}

}  // namespace
