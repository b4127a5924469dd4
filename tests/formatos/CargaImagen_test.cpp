// Every format and depth the loader takes, against the 8-bit grey BMP of the same
// pixels: the same picture in the analysis and the same result code and points. And
// what an 8-bit BMP keeps, what is refused, and how.

#include "formatos/CargaImagen.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <functional>

#include "CodificarImagen.h"
#include "GeneradorBmp.h"
#include "analysis/CAnalisis.h"
#include "analysis/MemoriaAnalisis.h"
#include "analysis/ParametrosDeOpciones.h"
#include "collection/Muestras.h"
#include "formatos/ExtensionesImagen.h"
#include "settings/COpciones.h"
#include "tests/support/CCarpetaTemporal.h"

namespace {

using prueba::Bytes;
using prueba::Gris;

// --- The shapes: three samples of the demo and two pictures that fail.

Gris Muestra(int numero, int lado) {
    // The sample's first row is the bottom line of the picture.
    const auto filas = DibujarMuestra(numero, lado);
    Gris g{lado, lado, {}};
    // Rows are copied from last to first, so that pixeles starts with the top line. With lado 72
    // the first row copied is filas[5112] to filas[5183], and the last is filas[0] to filas[71].
    for (int y = lado - 1; y >= 0; --y)
        g.pixeles.insert(g.pixeles.end(), filas.begin() + static_cast<std::ptrdiff_t>(y) * lado,
                         filas.begin() + static_cast<std::ptrdiff_t>(y + 1) * lado);
    return g;
}

// A ramp from left to right with no single background level, for the analysis to refuse. Column 0
// is 20, column 1 is 20 + 215 / 59 = 23 in whole numbers, and column 59 is 235. The divisor is the
// width less one, so a width of 1 would divide by zero.
Gris Degradado() {
    Gris g{60, 40, {}};
    for (int y = 0; y < g.alto; ++y)
        for (int x = 0; x < g.ancho; ++x)
            g.pixeles.push_back(static_cast<std::uint8_t>(20 + x * 215 / (g.ancho - 1)));
    return g;
}

// One picture and the result its analysis must give. The picture is a function, so it is drawn
// when a test runs and not while the table is being built.
struct Forma {
    const char* nombre;
    std::function<Gris()> dibujar;
    AnalysisResult codigo;  // of the grey BMP, so that failures are compared too
};

const Forma kFormas[] = {
    {"Estrella", [] { return Muestra(0, 72); }, kAnalisisCorrecto},
    {"Cruz", [] { return Muestra(1, 72); }, kAnalisisCorrecto},
    {"Triangulo", [] { return Muestra(5, 72); }, kAnalisisCorrecto},
    {"Degradado", Degradado, kSinFondoHomogeneo},
    {"Vacia",
     [] {
         // Round brackets make 1200 bytes of value 200, a flat picture without any contour. Braces
         // would be read as a list of two values.
         return Gris{40, 30, Bytes(40 * 30, 200)};
     },
     kContornoVacio},
};

// The most frequent value: the background of a shape.
std::uint8_t Fondo(const Gris& g) {
    // max_element returns the first of equal maxima, so on a tie the darkest of the most frequent
    // levels is taken as the background.
    std::array<int, 256> cuenta{};
    for (auto v : g.pixeles) ++cuenta[v];
    return static_cast<std::uint8_t>(std::max_element(cuenta.begin(), cuenta.end()) -
                                     cuenta.begin());
}

// --- The encodings, each with the grey pixels it must give.

struct Codificacion {
    // One way to write a picture to bytes, and the rule for the pixels a correct load gives back.
    // The rule also receives the bytes, because for a lossy format the drawing alone does not tell
    // what the file holds.
    const char* nombre;
    std::function<Bytes(const Gris&)> codificar;
    // The pixels the file holds, from the drawn picture and the file's bytes.
    std::function<Gris(const Gris&, const Bytes&)> esperada;
    // Passed to CargarImagen as its colour option. Only Bmp8Color sets it: an 8-bit BMP with a
    // colour palette is turned to grey on request, while PngColor is expected in grey without
    // asking.
    bool convertirColor = false;
};

Gris Igual(const Gris& g, const Bytes&) { return g; }
// What one bit a pixel leaves of a grey level: 127 becomes 0 and 128 becomes 255.
Gris Umbral(const Gris& g, const Bytes&) {
    return prueba::Transformada(g, [](std::uint8_t v) { return v >= 128 ? 255 : 0; });
}
// For encodings that do not keep the levels exactly. The file is decoded by Qt and that result is
// the expected picture, so these rows check that the loader agrees with Qt and not with the
// drawing.
Gris LaDecodificada(const Gris&, const Bytes& b) { return prueba::DecodificadaPorQt(b); }

// The lambda captures by value because the table keeps it long after this call has returned. Only
// the pointer of formato is copied, so it has to point to a string that lives on, such as the
// literals used below.
std::function<Bytes(const Gris&)> ConQt(const char* formato, QImage::Format f,
                                        int compresion = -1) {
    return [=](const Gris& g) { return prueba::ConQt(g, formato, f, compresion); };
}

// Every row is run with every shape. A new encoding needs a name of its own, since the test names
// are built from it, and a rule for its expected pixels that holds for all the shapes, the
// gradient and the blank one included.
const Codificacion kCodificaciones[] = {
    {"Png8", ConQt("png", QImage::Format_Grayscale8), Igual},
    {"Png16", ConQt("png", QImage::Format_Grayscale16), Igual},
    {"PngRgb", ConQt("png", QImage::Format_RGB888), Igual},
    {"PngColor", prueba::PngColor,
     [](const Gris& g, const Bytes&) { return prueba::GrisDeColor(g); }},
    {"PngPaleta", ConQt("png", QImage::Format_Indexed8), Igual},
    {"Png1Bit", ConQt("png", QImage::Format_Mono), Umbral},
    {"PngAlfa", [](const Gris& g) { return prueba::PngTransparente(g, Fondo(g)); },
     [](const Gris& g, const Bytes&) {
         // The transparent pixels are expected as white, whatever grey lay under them, and the
         // rest keep their level. For the blank picture, all 200, that means a picture of 255
         // throughout.
         const std::uint8_t fondo = Fondo(g);
         return prueba::Transformada(
             g, [fondo](std::uint8_t v) -> std::uint8_t { return v == fondo ? 255 : v; });
     }},
    {"Jpeg", ConQt("jpg", QImage::Format_Grayscale8), LaDecodificada},
    {"Tiff8", ConQt("tif", QImage::Format_Grayscale8), Igual},
    {"TiffLzw", ConQt("tif", QImage::Format_Grayscale8, 1), Igual},
    {"Tiff1Bit", ConQt("tif", QImage::Format_Mono), Umbral},
    {"Gif", prueba::Gif, Igual},
    {"WebP", ConQt("webp", QImage::Format_Grayscale8), LaDecodificada},
    {"Bmp1", [](const Gris& g) { return prueba::Bmp(g, 1); }, Umbral},
    {"Bmp4", [](const Gris& g) { return prueba::Bmp(g, 4); },
     [](const Gris& g, const Bytes&) {
         // Sixteen levels, the multiples of 17 from 0 to 255, always rounded down: 200 / 17 is 11,
         // which gives 187, and 40 becomes 34.
         return prueba::Transformada(g, [](std::uint8_t v) { return v / 17 * 17; });
     }},
    // Five bits a channel: the grey levels are those Qt scales them to.
    {"Bmp16", [](const Gris& g) { return prueba::Bmp(g, 16); }, LaDecodificada},
    {"Bmp24", [](const Gris& g) { return prueba::Bmp(g, 24); }, Igual},
    {"Bmp24Descendente", [](const Gris& g) { return prueba::Bmp(g, 24, true); }, Igual},
    {"Bmp32", [](const Gris& g) { return prueba::Bmp(g, 32); }, Igual},
    {"Bmp8Color", prueba::Bmp8Color,
     [](const Gris& g, const Bytes&) { return prueba::GrisDeColor(g); }, true},
    {"Bmp8Gris", prueba::Bmp8Gris, Igual},
};

// The default settings with sigma and file name fixed. Both analyses of a comparison use these
// same values, so a difference in their points can only come from the pictures.
ParametrosAnalisis Parametros() {
    COpciones opciones;
    opciones.AjustesPorDefecto();
    ParametrosAnalisis p = ParametrosDeOpciones(opciones);
    p.sigma = 2.0f;
    p.nombreFichero = "prueba.bmp";
    return p;
}

// The sizes are asserted before the rows, since std::equal would otherwise read past the end of a
// shorter row. A failed ASSERT leaves this function only: the calling test is marked as failed but
// carries on.
void CompararImagenes(const CImagen& obtenida, const CImagen& esperada) {
    ASSERT_EQ(obtenida.BitsPorPixel(), 8);
    ASSERT_EQ(obtenida.Ancho(), esperada.Ancho());
    ASSERT_EQ(obtenida.Alto(), esperada.Alto());
    for (std::int32_t y = 0; y < esperada.Alto(); ++y)
        ASSERT_TRUE(
            std::equal(esperada.Fila(y), esperada.Fila(y) + esperada.Ancho(), obtenida.Fila(y)))
            << "fila " << y;
}

class FormatosPorFormas : public testing::TestWithParam<std::tuple<Forma, Codificacion>> {};

// Loads the encoded file through CargarImagen and the expected pixels as a grey BMP through
// CAnalisis::Cargar, then compares the two at each stage: size, pixels, result code, contour
// length and points. The first stage that differs shows where a format goes wrong.
TEST_P(FormatosPorFormas, MismosPuntosQueElBmpGrisDeEsosPixeles) {
    const auto& [forma, codificacion] = GetParam();
    const Gris dibujo = forma.dibujar();
    const Bytes fichero = codificacion.codificar(dibujo);
    ASSERT_FALSE(fichero.empty());
    const Gris esperada = codificacion.esperada(dibujo, fichero);

    // The reference does not pass through CargarImagen, so a mistake there cannot appear on both
    // sides and cancel out.
    CAnalisis referencia;
    std::string ancho, alto;
    ASSERT_EQ(referencia.Cargar(prueba::Bmp8Gris(esperada), ancho, alto), kAnalisisCorrecto);
    CAnalisis analisis;
    std::string detalle;
    ASSERT_EQ(CargarImagen(analisis, fichero, {codificacion.convertirColor}, ancho, alto, &detalle),
              kAnalisisCorrecto)
        << detalle;
    EXPECT_EQ(ancho, std::to_string(esperada.ancho));
    EXPECT_EQ(alto, std::to_string(esperada.alto));
    CompararImagenes(analisis.Imagen(), referencia.Imagen());

    const AnalysisResult codigo = referencia.Analizar(Parametros());
    // The code in the table belongs to the picture as drawn. An encoding that alters pixels may
    // change the outcome, as when one bit splits the gradient into two flat halves, so there only
    // the reference decides.
    if (esperada == dibujo) {
        EXPECT_EQ(codigo, forma.codigo);  // the table covers failures too
    }
    ASSERT_EQ(analisis.Analizar(Parametros()), codigo);
    // Shapes that are meant to fail end here, once both analyses have given the same code.
    if (codigo != kAnalisisCorrecto) return;
    EXPECT_EQ(analisis.Longitud(), referencia.Longitud());
    ASSERT_EQ(analisis.NumPuntos(), referencia.NumPuntos());
    for (std::int32_t i = 0; i < referencia.NumPuntos(); ++i)
        EXPECT_EQ(analisis.Puntos()[i], referencia.Puntos()[i]) << "punto " << i;
}

INSTANTIATE_TEST_SUITE_P(Tabla, FormatosPorFormas,
                         testing::Combine(testing::ValuesIn(kFormas),
                                          testing::ValuesIn(kCodificaciones)),
                         [](const auto& info) {
                             // GoogleTest needs unique names made of letters and digits. Shape and
                             // encoding are simply joined, as in EstrellaPng8.
                             return std::string(std::get<0>(info.param).nombre) +
                                    std::get<1>(info.param).nombre;
                         });

// --- An 8-bit BMP is the analysis' own: loaded byte for byte as before.

struct CasoBmp8 {
    const char* nombre;
    std::function<Bytes()> fichero;
    // Loading succeeds for every case in the table. It is the later analysis that refuses a colour
    // palette, with kNoEsGris256.
    AnalysisResult analisis;  // without converting colour
};

// A dark rectangle of 12 x 10 pixels, columns 6 to 17 and rows 5 to 14, on a background of 200 in
// a picture 24 wide and 20 high. It touches no border.
prueba::Pixeles Cuadro() {
    auto px = prueba::Uniforme(24, 20, 200);
    for (int y = 5; y < 15; ++y)
        for (int x = 6; x < 18; ++x) px[y][x] = 40;
    return px;
}

const CasoBmp8 kBmp8[] = {
    {"GrisIdentidad", [] { return prueba::BmpGris(Cuadro()); }, kAnalisisCorrecto},
    {"PaletaGrisDesordenada",
     [] {
         prueba::OpcionesBmp o;
         o.paleta = prueba::PaletaGris();
         // The entries are the same greys at other indices, so the palette still counts as grey
         // and the analysis must succeed.
         std::reverse(o.paleta.begin(), o.paleta.end());
         return prueba::GenerarBmp(o, Cuadro());
     },
     kAnalisisCorrecto},
    {"Rle8",
     [] {
         prueba::OpcionesBmp o;
         o.paleta = prueba::PaletaGris();
         o.compresion = 1;
         o.datosPixeles = prueba::CodificarRle8(Cuadro());
         // The pixels are handed over already compressed, so GenerarBmp gets no rows to measure.
         // These two numbers have to be changed together with the size of Cuadro.
         o.ancho = 24;
         o.alto = 20;
         return prueba::GenerarBmp(o);
     },
     kAnalisisCorrecto},
    {"Descendente",
     [] {
         prueba::OpcionesBmp o;
         o.paleta = prueba::PaletaGris();
         o.descendente = true;
         return prueba::GenerarBmp(o, Cuadro());
     },
     kAnalisisCorrecto},
    {"PaletaDeColor", [] { return prueba::Bmp8Color(Muestra(5, 48)); }, kNoEsGris256},
};

class Bmp8Bits : public testing::TestWithParam<CasoBmp8> {};

// Loads each file both directly and through CargarImagen and requires identical pixel blocks, then
// loads it again with colour conversion turned on.
TEST_P(Bmp8Bits, SeCargaComoAntesYSoloElColorSeConvierteSiSePide) {
    const Bytes fichero = GetParam().fichero();
    ASSERT_TRUE(EsBmp8Bits(fichero));
    CAnalisis antes, ahora;
    std::string ancho, alto;
    ASSERT_EQ(antes.Cargar(fichero, ancho, alto), kAnalisisCorrecto);
    ASSERT_EQ(CargarImagen(ahora, fichero, {}, ancho, alto), kAnalisisCorrecto);
    EXPECT_TRUE(std::ranges::equal(ahora.Imagen().Bloque(), antes.Imagen().Bloque()));
    EXPECT_EQ(ahora.Analizar(Parametros()), GetParam().analisis);

    // Converting colour leaves a grey palette's picture alone and turns a colour one grey.
    CAnalisis convertida;
    ASSERT_EQ(CargarImagen(convertida, fichero, {true}, ancho, alto), kAnalisisCorrecto);
    // A colour palette is left out of this comparison because conversion is meant to change its
    // pixels.
    if (GetParam().analisis == kAnalisisCorrecto) {
        EXPECT_TRUE(std::ranges::equal(convertida.Imagen().Bloque(), antes.Imagen().Bloque()));
    }
    // Holds for the colour palette too: the file that gave kNoEsGris256 above can be analysed once
    // converted.
    EXPECT_EQ(convertida.Analizar(Parametros()), kAnalisisCorrecto);
}

INSTANTIATE_TEST_SUITE_P(Casos, Bmp8Bits, testing::ValuesIn(kBmp8),
                         [](const auto& info) { return std::string(info.param.nombre); });

// --- What is refused, with which code, and why.

Bytes Texto(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Keeps the first n bytes of a copy. An n beyond the size would lengthen the file with zeros, so
// the cases use figures below the size of their file.
Bytes Recortado(Bytes b, std::size_t n) {
    b.resize(n);
    return b;
}

// A 24-bit BMP header that declares a huge picture and holds no pixel.
Bytes Gigante(std::int32_t lado) {
    prueba::OpcionesBmp o;
    o.bits = 24;
    o.datosPixeles = Bytes(16, 0);
    o.ancho = o.alto = lado;
    return prueba::GenerarBmp(o);
}

// A sound PNG whose header (its CRC made to match) declares `lado` x `lado`
// pixels: only the memory that takes refuses it, before its rows are inflated.
Bytes PngQueDeclara(std::uint32_t lado) {
    Bytes b = prueba::ConQt(Muestra(0, 32), "png", QImage::Format_Grayscale8);
    // In a PNG the width is at bytes 16 to 19 and the height at 20 to 23, after the signature, the
    // chunk length and the type IHDR. The most significant byte goes first: 9000 is 0x2328, stored
    // as 0, 0, 0x23, 0x28.
    for (std::size_t inicio : {16, 20})
        for (int i = 0; i < 4; ++i) b[inicio + i] = static_cast<std::uint8_t>(lado >> (24 - 8 * i));
    // The CRC covers the 4 bytes of the type and the 13 of data, from byte 12 to 28, and is stored
    // at 29. With the old CRC the file would be refused as damaged and the memory limit would not
    // be reached.
    const auto crc = static_cast<std::uint32_t>(crc32(0L, b.data() + 12, 17));
    for (int i = 0; i < 4; ++i) b[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    return b;
}

// An 8-bit RLE BMP: a few bytes that declare ancho x alto pixels.
Bytes Bmp8Declarado(std::int32_t ancho, std::int32_t alto) {
    prueba::OpcionesBmp o;
    o.compresion = 1;
    // The pair 0, 1 is the end-of-bitmap mark of RLE8, so the stream is complete though it draws
    // nothing. A short RLE file says nothing about the size it declares, unlike an uncompressed
    // one.
    o.datosPixeles = Bytes{0, 1};
    o.ancho = ancho;
    o.alto = alto;
    return prueba::GenerarBmp(o);
}

struct CasoFallo {
    const char* nombre;
    std::function<Bytes()> fichero;
    AnalysisResult codigo;
    // Looked for as a substring, so the message may say more than this.
    const char* detalle;  // a part of it
};

const CasoFallo kFallos[] = {
    {"Vacio", [] { return Bytes{}; }, kBmpIlegible, "formato de imagen admitido"},
    {"Texto", [] { return Texto("hola, esto no es una imagen\n"); }, kBmpIlegible,
     "formato de imagen admitido"},
    {"PngCortado",
     [] { return Recortado(prueba::ConQt(Muestra(0, 64), "png", QImage::Format_Grayscale8), 120); },
     kBmpIlegible, "PNG"},
    {"JpegCortado",
     [] { return Recortado(prueba::ConQt(Muestra(0, 64), "jpg", QImage::Format_Grayscale8), 40); },
     kBmpIlegible, "JPEG"},
    // A text chunk after the pixels that declares 1 GB: refused before libpng allocates it.
    {"PngBloqueGigante",
     [] {
         Bytes b = prueba::ConQt(Muestra(0, 32), "png", QImage::Format_Grayscale8);
         // The length 0x40000025 is 1,073,741,861 bytes, but only the type tEXt and four letters
         // follow it. The chunk goes in before the last 12 bytes, which are the closing IEND
         // chunk.
         const Bytes texto = {0x40, 0, 0, 0x25, 't', 'E', 'X', 't', 'd', 'a', 't', 'e'};
         b.insert(b.end() - 12, texto.begin(), texto.end());
         return b;
     },
     kBmpIlegible, "declara un bloque más largo"},
    // Qt fills the rows an uncompressed BMP lacks; a short file is refused at any depth.
    {"Bmp1Cortado", [] { return Recortado(prueba::Bmp(Muestra(0, 64), 1), 200); }, kBmpIlegible,
     "BMP está incompleto"},
    {"Bmp4Cortado", [] { return Recortado(prueba::Bmp(Muestra(0, 64), 4), 1000); }, kBmpIlegible,
     "BMP está incompleto"},
    {"Bmp24Cortado", [] { return Recortado(prueba::Bmp(Muestra(0, 64), 24), 5000); }, kBmpIlegible,
     "BMP está incompleto"},
    {"Bmp32CortadoEnUnByte",
     [] {
         Bytes b = prueba::Bmp(Muestra(0, 64), 32);
         // One byte short is the tightest case: the check has to count the whole pixel block and
         // not just notice a large gap.
         return Recortado(b, b.size() - 1);
     },
     kBmpIlegible, "BMP está incompleto"},
    // Qt reads these, but only the formats of the help page are admitted.
    {"Xpm",
     [] {
         return Texto(
             "/* XPM */\nstatic const char *x[] = {\"1 1 1 1\", \"a c #000000\", \"a\"};\n");
     },
     kBmpIlegible, "formato de imagen admitido"},
    // Refused from the size declared, before the memory it would take is even reckoned.
    {"MasMegapixelesQueElLimite", [] { return Gigante(15000); }, kImagenDemasiadoGrande,
     "15000 x 15000 píxeles: más de 100 megapíxeles"},
    {"Bmp8DeMasMegapixeles", [] { return Bmp8Declarado(20000, 20000); }, kImagenDemasiadoGrande,
     ""},
    // Within the pixel cap but beyond this load's memory.
    {"MasMemoriaQueElLimite", [] { return Gigante(9000); }, kSinMemoria, "9000 x 9000"},
    {"PngDeMasMemoriaQueElLimite", [] { return PngQueDeclara(9000); }, kSinMemoria, "9000 x 9000"},
};

class Fallos : public testing::TestWithParam<CasoFallo> {};

// Each refusal must give its code and its reason, set both sizes to "0" and leave the analysis
// without a picture.
TEST_P(Fallos, CodigoYMotivoSinDecodificarDeMas) {
    CAnalisis analisis;
    // The sizes start as "x" so that the "0" expected below can only have been written by the
    // failed load.
    std::string ancho = "x", alto = "x", detalle;
    OpcionesCarga o;
    // 268,435,456 bytes. A picture of 9000 x 9000 has 81 million pixels, under the cap of 100
    // megapixels, but this leaves only about 3.3 bytes for each. One of 15000 x 15000 has 225
    // million and fails on the cap first.
    o.memoriaMaxima = 256 << 20;
    EXPECT_EQ(CargarImagen(analisis, GetParam().fichero(), o, ancho, alto, &detalle),
              GetParam().codigo);
    EXPECT_NE(detalle.find(GetParam().detalle), std::string::npos) << detalle;
    EXPECT_EQ(ancho, "0");
    EXPECT_EQ(alto, "0");
    EXPECT_EQ(analisis.Analizar(Parametros()), kNoEsGris256);  // nothing loaded
}

INSTANTIATE_TEST_SUITE_P(Casos, Fallos, testing::ValuesIn(kFallos),
                         [](const auto& info) { return std::string(info.param.nombre); });

// --- Files on disk: the format is told by the content, and the memory from the header.

class EnDisco : public testing::Test {
protected:
    std::string Guardar(const std::string& nombre, const Bytes& b) {
        const auto ruta = (carpeta_ / nombre).string();
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // written out and closed before its path is returned to be read.
        std::ofstream(ruta, std::ios::binary)
            .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        return ruta;
    }
    // Must stay declared before carpeta_, which is initialised from it: members are built in the
    // order of their declaration.
    CCarpetaTemporal temporal_{"formatos"};
    const std::filesystem::path carpeta_ = temporal_.Ruta();
};

TEST_F(EnDisco, ElContenidoDiceElFormatoYNoElNombre) {
    const Gris g = Muestra(1, 64);
    // PNG bytes under a .bmp name: a loader that went by the extension would fail here.
    const auto png = Guardar("cruz.bmp", prueba::ConQt(g, "png", QImage::Format_Grayscale8));
    CAnalisis analisis, referencia;
    std::string ancho, alto;
    ASSERT_EQ(CargarImagen(analisis, png, {}, ancho, alto), kAnalisisCorrecto);
    ASSERT_EQ(referencia.Cargar(prueba::Bmp8Gris(g), ancho, alto), kAnalisisCorrecto);
    CompararImagenes(analisis.Imagen(), referencia.Imagen());

    CImagen vista;
    ASSERT_TRUE(LeerImagen(png, vista));  // the browser's "Normal" view
    CompararImagenes(vista, referencia.Imagen());

    EXPECT_EQ(CargarImagen(analisis, (carpeta_ / "no_existe.png").string(), {}, ancho, alto),
              kFicheroNoSeAbre);
    // A folder gives the same code as a path that does not exist.
    EXPECT_EQ(CargarImagen(analisis, carpeta_.string(), {}, ancho, alto), kFicheroNoSeAbre);
    EXPECT_FALSE(LeerImagen(carpeta_.string(), vista));
    // vista still held the cross from the earlier read, so this shows that a failed read empties
    // it.
    EXPECT_TRUE(vista.EstaVacia());
}

// Scans saved by fax-style software: 1-bit TIFF with CCITT compression.
TEST(TiffDeFax, IgualQueElBmpGrisDelMismoDibujo) {
    const std::string datos = std::string(TRAZALIA_TEST_DATA) + "/formatos/";
    CAnalisis referencia;
    std::string ancho, alto;
    ASSERT_EQ(referencia.Cargar(datos + "flecha_gris.bmp", ancho, alto), kAnalisisCorrecto);
    ASSERT_EQ(referencia.Analizar(Parametros()), kAnalisisCorrecto);
    for (const char* tiff : {"flecha_g4.tif", "flecha_g3.tif"}) {
        CAnalisis analisis;
        ASSERT_EQ(CargarImagen(analisis, datos + tiff, {}, ancho, alto), kAnalisisCorrecto) << tiff;
        // A fresh load, not yet analysed, like analisis at this point. referencia has already been
        // through Analizar and serves only for its points.
        CAnalisis gris;
        ASSERT_EQ(gris.Cargar(datos + "flecha_gris.bmp", ancho, alto), kAnalisisCorrecto);
        CompararImagenes(analisis.Imagen(), gris.Imagen());
        ASSERT_EQ(analisis.Analizar(Parametros()), kAnalisisCorrecto) << tiff;
        // Equal ranges need the same number of points in the same order.
        EXPECT_TRUE(std::ranges::equal(analisis.Puntos(), referencia.Puntos())) << tiff;
    }
}

TEST_F(EnDisco, MemoriaDeLaCabeceraAntesDeDecodificar) {
    const Gris g = Muestra(2, 100);
    const Bytes bmp = prueba::Bmp8Gris(g);
    const auto rutaBmp = Guardar("a.bmp", bmp);
    // For an 8-bit BMP the figure has to be exactly the one the analysis itself gives.
    EXPECT_EQ(MemoriaImagen(rutaBmp), MemoriaAnalisis(rutaBmp));
    const auto png = Guardar("a.png", prueba::ConQt(g, "png", QImage::Format_Grayscale8));
    const auto memoria = MemoriaImagen(png);
    ASSERT_TRUE(memoria.has_value());
    // For 10,000 pixels the estimate must lie from 50,000 to 199,999 bytes. The bounds are loose,
    // so the buffers can change a little without breaking the test.
    EXPECT_GE(*memoria, 100 * 100 * 5);  // the decoded picture and the analysis' buffers
    EXPECT_LT(*memoria, 100 * 100 * 20);
    // This file holds 16 bytes of pixel data, so a figure above 675,000,000 can only come from the
    // size in its header. An estimate is given even though CargarImagen refuses a picture this
    // large.
    const auto gigante = MemoriaImagen(Guardar("g.bmp", Gigante(15000)));
    ASSERT_TRUE(gigante.has_value());
    EXPECT_GT(*gigante, std::int64_t{15000} * 15000 * 3);
    // Content of no known format and a folder both give no figure at all, rather than 0.
    EXPECT_FALSE(MemoriaImagen(Guardar("t.png", Texto("nada"))).has_value());
    EXPECT_FALSE(MemoriaImagen(carpeta_.string()).has_value());
}

// Only the name is judged; none of these files exists. The last extension decides, so "a.b.png"
// passes and "a.png.txt" does not, and "png" without a dot has no extension.
TEST(ExtensionesImagen, LasDelFiltroEnCualquierCaja) {
    for (const char* si : {"a.bmp", "a.PNG", "a.Jpg", "a.jpeg", "a.TIF", "a.tiff", "a.gif",
                           "/x/y/a.WebP", "a.b.png"})
        EXPECT_TRUE(TieneExtensionImagen(si)) << si;
    for (const char* no : {"a", "a.txt", "a.png.txt", "png", ".bmpx", "a.jp"})
        EXPECT_FALSE(TieneExtensionImagen(no)) << no;
    // The literal repeats the admitted list in full, so adding or removing a format in the filter
    // means changing this line and the names tried above.
    EXPECT_STREQ(kFiltroImagenes, "Imágenes (*.bmp *.png *.jpg *.jpeg *.tif *.tiff *.gif *.webp)");
}

}  // namespace
