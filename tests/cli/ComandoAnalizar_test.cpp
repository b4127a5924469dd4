// trazalia-cli analizar, run as a user runs it: table, JSON, exit status = result code.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "EjecutarOrden.h"
#include "GeneradorBmp.h"
#include "tests/support/CCarpetaTemporal.h"

namespace {

namespace fs = std::filesystem;

using prueba::Salida;

// A small bitmap is written to a temporary folder and the real program is run on it through the
// shell, so the tests judge only what a user sees: exit status, stdout, stderr and the files left
// behind. SetUp makes the image anew for each test, and Ejecutar changes to that folder first, so
// relative names in the arguments resolve there. The PNG test first makes its own input with the
// demo command and then damages copies of it.
class ComandoAnalizarTest : public testing::Test {
protected:
    void SetUp() override {
        // A 30x30 image of grey 200 with a square of grey 60 over rows and columns 5 to 24. The
        // square is 20 pixels wide, so its outline has 4 * 19 = 76 pixels, the length expected
        // further down.
        prueba::Pixeles px(30, std::vector<std::uint8_t>(30, 200));
        for (int y = 5; y < 25; ++y)
            for (int x = 5; x < 25; ++x) px[y][x] = 60;
        const auto bytes = prueba::BmpGris(px);
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before a command reads it.
        std::ofstream(carpeta_ / "cuadrado.bmp", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    // Runs in the test's folder, so that the default views folder is made there.
    Salida Ejecutar(const std::string& argumentos) {
        return prueba::EjecutarOrden(
            "cd '" + carpeta_.string() + "' && " TRAZALIA_CLI " analizar " + argumentos,
            carpeta_ / "stderr.txt");
    }

    // Must stay declared before carpeta_, which is initialised from it: members are initialised in
    // declaration order.
    CCarpetaTemporal temporal_{"analizar"};
    const fs::path carpeta_ = temporal_.Ruta();
};

TEST_F(ComandoAnalizarTest, JsonConLosCuatroPuntosEnSuOrden) {
    const Salida s = Ejecutar("cuadrado.bmp --json");
    EXPECT_EQ(s.estado, 0);
    // rfind with position 0 matches only at the start, so this fixes the key order as well as the
    // values, which a parsed object would not show. The first point sits at index 0 and its span
    // runs from 75 to 1, wrapping round the end of the 76-pixel contour.
    EXPECT_EQ(s.out.rfind(R"({"code":0,"message":"","width":30,"height":30,"length":76,"points":[)"
                          R"({"orden":1,"inicio":75,"fin":1,"indice":0,"curvatura":12,"signo":0,)"
                          R"("distanciaReal":19,"distancia":25,"pixelx":5,"pixely":5},)",
                          0),
              0u)
        << s.out;
    const auto j = nlohmann::json::parse(s.out);
    ASSERT_EQ(j["points"].size(), 4u);
    EXPECT_EQ(j["points"][3]["orden"], 4);
    // Column 24 is the last one of the square, so the fourth point is on its right side.
    EXPECT_EQ(j["points"][3]["pixelx"], 24);
}

TEST_F(ComandoAnalizarTest, FalloEnJsonConElAnchoQueDejaCargar) {
    struct Caso {
        // The missing file leaves the width at 0 because nothing was loaded. The other two fail
        // after loading, so they report 30: sigma 5 leaves no characteristic points, and a limit
        // of 3 is below the square's 4 points.
        std::string argumentos;
        int codigo;
        int ancho;
    } casos[] = {{"no-existe.bmp --json", 1, 0},
                 {"cuadrado.bmp --json --sigma 5", 8, 30},
                 {"cuadrado.bmp --json --max-puntos 3", 7, 30}};
    for (const Caso& c : casos) {
        const Salida s = Ejecutar(c.argumentos);
        EXPECT_EQ(s.estado, c.codigo) << c.argumentos;
        const auto j = nlohmann::json::parse(s.out);
        // Exactly code, message, width and height: a failure carries no points key.
        EXPECT_EQ(j.size(), 4u);
        EXPECT_EQ(j["code"], c.codigo);
        EXPECT_EQ(j["width"], c.ancho);
        // The image is square, so the expected width serves for the height too.
        EXPECT_EQ(j["height"], c.ancho);
        EXPECT_FALSE(j["message"].get<std::string>().empty());
    }
}

TEST_F(ComandoAnalizarTest, TablaYMensajeDeError) {
    const Salida bien = Ejecutar("cuadrado.bmp");
    EXPECT_EQ(bien.estado, 0);
    EXPECT_NE(bien.out.find("Longitud del contorno: 76"), std::string::npos) << bien.out;
    EXPECT_NE(bien.out.find("    4        12     +           25         19      24       5"),
              std::string::npos)
        << bien.out;
    const Salida mal = Ejecutar("cuadrado.bmp --sigma 5");
    EXPECT_EQ(mal.estado, 8);
    // A failure leaves stdout empty, so a script that reads the table never takes an error message
    // for data.
    EXPECT_EQ(mal.out, "");
    EXPECT_EQ(mal.err, "Contorno no válido: no hay puntos característicos.\n");
}

TEST_F(ComandoAnalizarTest, VistasSoloConLaOpcion) {
    // The folder is made beforehand because the option does not create it: the last run, with a
    // folder that does not exist, ends with status 3.
    fs::create_directory(carpeta_ / "v");
    EXPECT_EQ(Ejecutar("cuadrado.bmp --json").estado, 0);
    EXPECT_FALSE(fs::exists(carpeta_ / "Vistas" / "cuadradov3.bmp"));
    EXPECT_EQ(Ejecutar("cuadrado.bmp --vistas v").estado, 0);
    for (const char* nombre :
         {"cuadradov2.bmp", "cuadradov3.bmp", "cuadradov4.bmp", "cuadradov5.bmp"})
        EXPECT_TRUE(fs::exists(carpeta_ / "v" / nombre)) << nombre;
    EXPECT_EQ(Ejecutar("cuadrado.bmp --vistas no-existe").estado, 3);
}

}  // namespace

namespace {

// A damaged PNG is told by our message alone: libpng, as Qt prepares it, would
// print its own English "libpng error: ..." line first, so such files never
// reach it. The cases: cut in a chunk, cut between chunks (no IEND), cut after
// the header, and a flipped byte in the pixel data (CRC).
TEST_F(ComandoAnalizarTest, UnPngDanadoSoloDaNuestroMensaje) {
    // The demo command supplies a real PNG made by the program itself.
    const auto demo =
        prueba::EjecutarOrden("cd '" + carpeta_.string() +
                                  "' && " TRAZALIA_CLI " demo --carpeta-evaluacion m --formato png",
                              carpeta_ / "stderr.txt");
    ASSERT_EQ(demo.estado, 0) << demo.err;
    fs::path origen;
    // Any of the generated images will do; the last one visited is kept.
    for (const auto& e : fs::recursive_directory_iterator(carpeta_ / "m"))
        if (e.path().extension() == ".png") origen = e.path();
    ASSERT_FALSE(origen.empty());
    std::ifstream entrada(origen, std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(entrada)), {});
    const auto idat = png.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    std::string volteado = png;
    // The offset counts from the chunk's type: 4 bytes of "IDAT" and then 6 into its data. XOR
    // with a nonzero value always changes the byte, while the length stays right, so only the
    // checksum can tell.
    volteado[idat + 10] = static_cast<char>(volteado[idat + 10] ^ 0x55);
    // The cuts follow the PNG layout. The closing IEND chunk takes 12 bytes (length, type and CRC,
    // no data), so dropping 12 ends the file cleanly after the previous chunk. The first 33 bytes
    // are the 8-byte signature plus the 25-byte IHDR chunk.
    const struct {
        const char* nombre;
        std::string bytes;
        const char* motivo;
    } casos[] = {
        {"mitad.png", png.substr(0, png.size() / 2), "declara un bloque más largo"},
        {"sin_fin.png", png.substr(0, png.size() - 12), "antes de su bloque final (IEND)"},
        {"cabecera.png", png.substr(0, 33), "antes de su bloque final (IEND)"},
        {"volteado.png", volteado, "suma de comprobación (CRC)"},
    };
    for (const auto& c : casos) {
        std::ofstream(carpeta_ / c.nombre, std::ios::binary) << c.bytes;
        const Salida s = Ejecutar(c.nombre);
        EXPECT_EQ(s.estado, 2) << c.nombre;
        EXPECT_EQ(s.err.find("libpng"), std::string::npos) << s.err;
        EXPECT_EQ(s.err.rfind("Error I/O: no se puede leer el archivo.", 0), 0u) << s.err;
        EXPECT_NE(s.err.find(c.motivo), std::string::npos) << s.err;
        // Two lines exactly, the general load error and the particular reason, so a stray line
        // from a library would fail here even without the word "libpng".
        EXPECT_EQ(std::count(s.err.begin(), s.err.end(), '\n'), 2) << s.err;
    }
}

}  // namespace
