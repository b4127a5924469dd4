/*
 * Runs the analysis from picture files on disk to its results: result codes, characteristic points
 * and view files. A test draws a picture, saves it in a temporary folder, loads it with Cargar and
 * passes the width and height it reports to Analizar, usually through CargarYAnalizar. The
 * parameters start from the application's default settings, so a changed default can change the
 * results expected here. The megapixel limit is shared by the whole process, and the test that
 * raises it has to put it back.
 */
#include "analysis/CAnalisis.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "GeneradorBmp.h"
#include "Siluetas.h"
#include "analysis/LimitePixeles.h"
#include "analysis/ParametrosDeOpciones.h"
#include "analysis/VistasAnalisis.h"
#include "settings/COpciones.h"
#include "tests/support/CCarpetaTemporal.h"

namespace {

namespace fs = std::filesystem;
using prueba::Lienzo;
using prueba::Pixeles;

// Gives a test a folder of its own; the paths returned by Guardar are meant for use while this
// object lives.
class Carpeta {
public:
    const fs::path& Ruta() const { return carpeta_.Ruta(); }
    fs::path Guardar(const std::string& nombre, const std::vector<std::uint8_t>& bytes) const {
        const fs::path f = Ruta() / nombre;
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // on disk before its path is returned.
        std::ofstream(f, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return f;
    }

private:
    CCarpetaTemporal carpeta_{"analisis"};
};

// COpciones holds neither sigma nor file name, so both are added here. Width and height are left
// to the caller, because they are known only after loading.
ParametrosAnalisis Parametros(const std::string& nombre, float sigma = 3) {
    COpciones opciones;
    opciones.AjustesPorDefecto();
    ParametrosAnalisis p = ParametrosDeOpciones(opciones);
    p.sigma = sigma;
    p.nombreFichero = nombre;
    return p;
}

// A 30 x 30 picture: a 20 x 20 square of grey 60 at (5, 5) on grey 200.
Pixeles Cuadrado() {
    Lienzo l(30, 30);
    l.Rectangulo(5, 5, 20, 20);
    return prueba::EnGris(l, 200, 60);
}

// The codes of both steps; analizar stays -1 when the load failed and the analysis never ran.
struct Resultado {
    AnalysisResult cargar;
    AnalysisResult analizar;
};

// Takes the parameters by value because it fills in the size. The caller's copy keeps its own
// width and height, which matters when it is used again.
Resultado CargarYAnalizar(CAnalisis& a, const fs::path& fichero, ParametrosAnalisis p) {
    std::string ancho, alto;
    Resultado r{a.Cargar(fichero, ancho, alto), -1};
    if (r.cargar != 0) return r;
    p.ancho = std::stoi(ancho);
    p.alto = std::stoi(alto);
    r.analizar = a.Analizar(p);
    return r;
}

TEST(Cargar, FicheroInexistenteTextoYCarpeta) {
    Carpeta c;
    const auto texto = c.Guardar("texto.bmp", {'h', 'o', 'l', 'a', '\n'});
    struct Caso {
        fs::path ruta;
        AnalysisResult codigo;
    } casos[] = {{c.Ruta() / "no-existe.bmp", kFicheroNoSeAbre},
                 {texto, kBmpIlegible},
                 {c.Ruta(), kFicheroNoSeAbre},
                 {"/dev/zero", kFicheroNoSeAbre}};
    for (const auto& caso : casos) {
        CAnalisis a;
        // Starting from "x" and "y" shows that a failed load writes "0" itself.
        std::string ancho = "x", alto = "y";
        EXPECT_EQ(a.Cargar(caso.ruta, ancho, alto), caso.codigo) << caso.ruta;
        EXPECT_EQ(ancho, "0");
        EXPECT_EQ(alto, "0");
    }
}

// A FIFO is refused without waiting for a writer. The helper writer lets a load that
// did wait go on (and then find no BMP), so that the test fails instead of hanging.
TEST(Cargar, UnaFifoSeRechazaSinEsperar) {
    Carpeta c;
    const fs::path fifo = c.Ruta() / "fifo.bmp";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for writing blocks until a reader appears, so this needs a thread of its own.
    std::thread escritor([&] { ::close(::open(fifo.c_str(), O_WRONLY)); });
    CAnalisis a;
    std::string ancho, alto;
    EXPECT_EQ(a.Cargar(fifo, ancho, alto), kFicheroNoSeAbre);
    // When Cargar refuses the FIFO without opening it, the writer is still blocked; this reader
    // releases it so that join can return. O_NONBLOCK keeps this open from waiting in turn if the
    // writer has already gone. The descriptor stays open until the thread has finished.
    const int lector = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    escritor.join();
    ::close(lector);
}

TEST(Cargar, DaElAnchoYElAltoEnTexto) {
    Carpeta c;
    CAnalisis a;
    std::string ancho, alto;
    // Different sides, 7 and 3, so that swapped values would show.
    ASSERT_EQ(a.Cargar(c.Guardar("c.bmp", prueba::BmpGris(prueba::Uniforme(7, 3, 9))), ancho, alto),
              0);
    EXPECT_EQ(ancho, "7");
    EXPECT_EQ(alto, "3");
}

// A few bytes may declare 20000 x 20000 pixels: refused from the header,
// before anything is allocated, unless the cap is raised.
TEST(Cargar, LaImagenDeMasMegapixelesQueElLimiteSeRechaza) {
    // The process number keeps test runs going on at the same time from sharing the file.
    const auto ruta = std::filesystem::temp_directory_path() /
                      ("trazalia_grande_" + std::to_string(::getpid()) + ".bmp");
    const auto le32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    };
    // Written by hand because the header declares far more than the file holds. The pixels start
    // at 1078 = 54 + 1024, the four bytes after the size are one plane and 8 bits, and compression
    // 1 is RLE8, where a short stream can legitimately stand for a large picture. The explicit
    // length 4 keeps the zero bytes of that literal; the final zeros cover the rest of the header,
    // the palette and the stream.
    std::ofstream(ruta, std::ios::binary)
        << "BM" << le32(1100) << le32(0) << le32(1078) << le32(40) << le32(20000) << le32(20000)
        << std::string("\x01\x00\x08\x00", 4) << le32(1) << le32(22) << std::string(1100, '\0');
    struct Caso {
        std::int64_t maximo;
        bool rechazada;
    };
    // 20000 x 20000 is exactly 400 megapixels, so the second case shows that the limit itself is
    // admitted. It only asks for a result other than "too large", not for a successful load.
    for (const Caso c : {Caso{kMegapixelesPorDefecto, true}, Caso{400, false}}) {
        FijarMaxMegapixeles(c.maximo);
        CAnalisis analisis;
        std::string ancho, alto;
        EXPECT_EQ(analisis.Cargar(ruta.string(), ancho, alto) == kImagenDemasiadoGrande,
                  c.rechazada)
            << c.maximo;
    }
    // Without this, later tests in the process would run with the limit of 400. The checks above
    // are EXPECT, not ASSERT, so a failure still reaches this line and the removal of the file.
    FijarMaxMegapixeles(kMegapixelesPorDefecto);
    EXPECT_STREQ(MensajeAnalisis(kImagenDemasiadoGrande),
                 "Imagen no válida: tiene más megapíxeles de los admitidos (--max-megapixeles).");
    std::filesystem::remove(ruta);
}

TEST(Analizar, CuadradoDeVeinteDaSusCuatroEsquinas) {
    Carpeta c;
    CAnalisis a;
    const auto r = CargarYAnalizar(a, c.Guardar("cuadrado.bmp", prueba::BmpGris(Cuadrado())),
                                   Parametros("cuadrado.bmp"));
    ASSERT_EQ(r.analizar, kAnalisisCorrecto);
    // A side of 20 pixels is 19 steps between corners, and 4 * 19 = 76.
    EXPECT_EQ(a.Longitud(), 76);
    ASSERT_EQ(a.NumPuntos(), 4);
    // The contour goes up the left side first, with y counted from the bottom row.
    const Punto esquinas[] = {{5, 5}, {5, 24}, {24, 24}, {24, 5}};
    for (std::size_t i = 0; i < 4; ++i) {
        const PuntoCaracteristico& p = a.Puntos()[i];
        // The corners fall at 0, 19, 38 and 57 along the contour.
        EXPECT_EQ(p.indice, static_cast<std::int32_t>(19 * i));
        EXPECT_EQ(p.curvatura, 12);
        EXPECT_EQ(p.signo, 0);
        EXPECT_EQ(p.distanciaReal, 19);
        // The distance to the next corner as a percentage of the contour: 19 of 76 is 25.
        EXPECT_EQ(p.distancia, 25);
        EXPECT_EQ((Punto{p.pixelx, p.pixely}), esquinas[i]);
    }
}

TEST(Analizar, SegundoAnalisisSinCargarDaLoMismo) {
    Carpeta c;
    CAnalisis a;
    const auto p = Parametros("cuadrado.bmp");
    ASSERT_EQ(
        CargarYAnalizar(a, c.Guardar("cuadrado.bmp", prueba::BmpGris(Cuadrado())), p).analizar, 0);
    // A copy, because the second run replaces the points held by the same object.
    const std::vector<PuntoCaracteristico> primeros(a.Puntos().begin(), a.Puntos().end());
    auto q = p;
    // CargarYAnalizar filled in the size on its own copy, so it is set by hand for the direct
    // call.
    q.ancho = q.alto = 30;
    ASSERT_EQ(a.Analizar(q), 0);
    EXPECT_EQ(std::vector<PuntoCaracteristico>(a.Puntos().begin(), a.Puntos().end()), primeros);
}

// An object with no picture answers with the code for "not 256 greys" and has none of its own for
// this case.
TEST(Analizar, SinCargarNoEsGris) {
    CAnalisis a;
    EXPECT_EQ(a.Analizar(Parametros("x.bmp")), kNoEsGris256);
}

// Pictures that end in a given result code.
struct CasoCodigo {
    const char* nombre;
    // A function rather than the bytes, so each picture is drawn when its test runs and not while
    // the table is being registered.
    std::function<std::vector<std::uint8_t>()> fichero;
    // Changes the default parameters just before the analysis.
    std::function<void(ParametrosAnalisis&)> ajustar;
    AnalysisResult codigo;
};

std::vector<std::uint8_t> Color24() {
    prueba::OpcionesBmp o;
    o.bits = 24;
    return prueba::GenerarBmp(o, prueba::Uniforme(6, 4, 0));
}

std::vector<std::uint8_t> PaletaConColor() {
    prueba::OpcionesBmp o;
    o.paleta = prueba::PaletaGris();
    // Entry 60 is the one the square's pixels use. A coloured entry that no pixel used would not
    // make the picture be refused.
    o.paleta[60] = {10, 20, 30, 0};
    return prueba::GenerarBmp(o, Cuadrado());
}

std::vector<std::uint8_t> Degradado() {
    Pixeles px(30, std::vector<std::uint8_t>(30));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) px[y][x] = static_cast<std::uint8_t>(8 * x);
    return prueba::BmpGris(px);
}

std::vector<std::uint8_t> Disco() {
    Lienzo l(40, 40);
    // A round outline bends evenly, so no stretch stands out as a corner.
    l.Disco(20, 20, 14);
    return prueba::BmpGris(prueba::EnGris(l, 220, 30));
}

// Covers more than half the picture: its grey is the commonest, so thresholding makes
// it black and the analysis inverts the picture.
std::vector<std::uint8_t> ObjetoGrande() {
    Lienzo l(30, 30);
    // 24 * 24 = 576 of the 900 pixels belong to the object.
    l.Rectangulo(3, 3, 24, 24);
    return prueba::BmpGris(prueba::EnGris(l, 200, 60));
}

// A disc with one sharp spike: a single high-curvature stretch.
std::vector<std::uint8_t> Gota() {
    Lienzo l(60, 60);
    l.Disco(25, 30, 14);
    for (int x = 25; x < 56; ++x) {
        // The half-width falls from 12 at x = 25 to about 0.39 at x = 55, where only the row y =
        // 30 is left: the tip is one pixel high.
        const double semiancho = 12.0 * (56 - x) / 31.0;
        for (int y = 0; y < 60; ++y)
            if (std::fabs(y - 30) <= semiancho) l.Pixel(x, y);
    }
    return prueba::BmpGris(prueba::EnGris(l, 200, 60));
}

class Codigos : public testing::TestWithParam<CasoCodigo> {};

TEST_P(Codigos, ResultadoDelAnalisis) {
    Carpeta c;
    CAnalisis a;
    auto p = Parametros("imagen.bmp");
    GetParam().ajustar(p);
    const auto r = CargarYAnalizar(a, c.Guardar("imagen.bmp", GetParam().fichero()), p);
    // Every picture in the table loads; what differs is the code of the analysis.
    ASSERT_EQ(r.cargar, 0);
    EXPECT_EQ(r.analizar, GetParam().codigo);
    // With the views off nothing but the picture is in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(c.Ruta()), fs::directory_iterator()), 1);
}

auto SinAjuste = [](ParametrosAnalisis&) {};

// Several rows change one parameter of the same square. Its four corners are refused with a
// maximum of 4 and accepted with 5, so the number of points must stay below maxPuntos. Sigma 5
// smooths the corners away, and sigma 0 gives the same "no points" code instead of an error of its
// own.
INSTANTIATE_TEST_SUITE_P(
    Tabla, Codigos,
    testing::Values(
        CasoCodigo{"Color24Bits", Color24, SinAjuste, kNoEsGris256},
        CasoCodigo{"PaletaNoGris", PaletaConColor, SinAjuste, kNoEsGris256},
        CasoCodigo{"Degradado", Degradado, SinAjuste, kSinFondoHomogeneo},
        CasoCodigo{"UnSoloGris", [] { return prueba::BmpGris(prueba::Uniforme(20, 20, 77)); },
                   SinAjuste, kContornoVacio},
        CasoCodigo{"DiscoGrande", Disco, SinAjuste, kSinPuntosCaracteristicos},
        CasoCodigo{"SigmaCinco", [] { return prueba::BmpGris(Cuadrado()); },
                   [](ParametrosAnalisis& p) { p.sigma = 5; }, kSinPuntosCaracteristicos},
        CasoCodigo{"MaximoCuatro", [] { return prueba::BmpGris(Cuadrado()); },
                   [](ParametrosAnalisis& p) { p.maxPuntos = 4; }, kDemasiadosPuntos},
        CasoCodigo{"MaximoCinco", [] { return prueba::BmpGris(Cuadrado()); },
                   [](ParametrosAnalisis& p) { p.maxPuntos = 5; }, kAnalisisCorrecto},
        CasoCodigo{"ObjetoMayorQueElFondo", ObjetoGrande, SinAjuste, kAnalisisCorrecto},
        CasoCodigo{"Gota", Gota, SinAjuste, kUnSoloPunto},
        CasoCodigo{"SigmaCero", [] { return prueba::BmpGris(Cuadrado()); },
                   [](ParametrosAnalisis& p) { p.sigma = 0; }, kSinPuntosCaracteristicos}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(Mensajes, UnoPorCodigo) {
    // The codes are written as numbers, so renumbering a constant fails here as well. Success and
    // values outside the table, such as 12 and -1, give an empty text, not a null pointer.
    EXPECT_STREQ(MensajeAnalisis(0), "");
    EXPECT_STREQ(MensajeAnalisis(1),
                 "Error I/O: no se puede abrir el archivo. Utilice imágenes BMP, PNG, JPEG, TIFF, "
                 "GIF o WebP.");
    EXPECT_STREQ(MensajeAnalisis(2),
                 "Error I/O: no se puede leer el archivo. No es una imagen BMP, PNG, JPEG, TIFF, "
                 "GIF o WebP legible, o está dañada.");
    // The one refusal a setting lifts says which setting.
    EXPECT_STREQ(MensajeAnalisis(4),
                 "Imagen no válida: es un BMP de 256 colores que no es una gama de grises. Para "
                 "convertirlo a grises, marque «Convertir a grises los BMP en color» en "
                 "Configuración (en trazalia-cli, --convertir-color).");
    EXPECT_STREQ(MensajeAnalisis(3),
                 "Error I/O: no se puede escribir en el directorio de vistas seleccionado (ver "
                 "Configuración).");
    EXPECT_STREQ(MensajeAnalisis(9), "Contorno no válido: sólo posee un punto característico.");
    EXPECT_STREQ(MensajeAnalisis(10), "Error general: insuficiente memoria.");
    EXPECT_STREQ(MensajeAnalisis(12), "");
    EXPECT_STREQ(MensajeAnalisis(-1), "");
}

// The folder has to exist already: the tests create it, or leave it out on purpose.
ParametrosAnalisis ConVistas(const std::string& nombre, const fs::path& dir) {
    auto p = Parametros(nombre);
    p.guardarContrastada = p.guardarUmbralizada = p.guardarContorno = p.guardarGrafica = 1;
    p.dirVistas = dir;
    return p;
}

TEST(Vistas, CuatroFicherosConSusNombresYTamanos) {
    Carpeta c;
    const fs::path vistas = c.Ruta() / "vistas";
    // Kept apart from the source picture, so that only views are written here.
    fs::create_directory(vistas);
    CAnalisis a;
    ASSERT_EQ(CargarYAnalizar(a, c.Guardar("cuadrado.bmp", prueba::BmpGris(Cuadrado())),
                              ConVistas("cuadrado.bmp", vistas))
                  .analizar,
              0);
    // BMP rows are padded to four bytes. The 8-bit view takes 32 bytes for 30 pixels, after 54
    // bytes of headers and 1024 of palette. The one-bit views have a palette of two entries, 54 +
    // 8 = 62, and 4 bytes a row. The graph has 201 rows of 12 bytes.
    const std::pair<const char*, std::uintmax_t> esperados[] = {
        {"cuadradov2.bmp", 54 + 1024 + 32 * 30},
        {"cuadradov3.bmp", 62 + 4 * 30},
        {"cuadradov4.bmp", 62 + 4 * 30},
        {"cuadradov5.bmp", 62 + 12 * 201}};
    for (const auto& [nombre, tamano] : esperados) {
        // Stops before file_size, which throws when the file is missing.
        ASSERT_TRUE(fs::exists(vistas / nombre)) << nombre;
        EXPECT_EQ(fs::file_size(vistas / nombre), tamano) << nombre;
    }
}

TEST(Vistas, CarpetaInexistente) {
    // Flags for the views v2 to v5 and the code expected when their folder does not exist. One
    // requested view is enough to fail. The row of twos succeeds because only the value 1 asks for
    // a view.
    struct Caso {
        int v2, v3, v4, v5;
        AnalysisResult codigo;
    } casos[] = {{1, 0, 0, 0, kVistaNoEscrita},
                 {0, 1, 0, 0, kVistaNoEscrita},
                 {0, 0, 0, 1, kVistaNoEscrita},
                 {0, 0, 0, 0, kAnalisisCorrecto},
                 {2, 2, 2, 2, kAnalisisCorrecto}};
    Carpeta c;
    const auto fichero = c.Guardar("cuadrado.bmp", prueba::BmpGris(Cuadrado()));
    for (const Caso& caso : casos) {
        auto p = Parametros("cuadrado.bmp");
        // The parent is missing too, so creating just the last folder would not be enough.
        p.dirVistas = c.Ruta() / "no" / "existe";
        p.guardarContrastada = caso.v2;
        p.guardarUmbralizada = caso.v3;
        p.guardarContorno = caso.v4;
        p.guardarGrafica = caso.v5;
        CAnalisis a;
        EXPECT_EQ(CargarYAnalizar(a, fichero, p).analizar, caso.codigo);
    }
}

}  // namespace
