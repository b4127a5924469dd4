// Loading BMP files of every layout common tools write, and refusing broken ones.
#include "analysis/BmpCanonico.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "GeneradorBmp.h"
#include "analysis/BytesLE.h"
#include "analysis/CImagen.h"

using namespace prueba;

namespace {

// A 7 x 5 picture of distinct indices, so that any row or column slip shows.
Pixeles Muestra7x5() {
    Pixeles px = Uniforme(7, 5, 0);
    // Row 0 holds 1 to 7 and row 4 holds 41 to 47. No pixel is 0, and the largest index stays
    // below 60, so the picture also fits the 60-entry palettes used further down. Seven pixels a
    // row make the plain format add one padding byte.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) px[y][x] = static_cast<std::uint8_t>(10 * y + x + 1);
    return px;
}

std::vector<std::uint8_t> Valido8Bits() { return BmpGris(Muestra7x5()); }

// Overwrites four little-endian bytes of a copy of the file. The offsets used below are BMP header
// fields: 10 the start of the pixels, 14 the header size, 18 the width, 22 the height, 30 the
// compression and 46 the number of palette entries.
std::vector<std::uint8_t> ConCampoU32(std::vector<std::uint8_t> f, std::size_t desplazamiento,
                                      std::uint32_t valor) {
    EscribirU32(&f[desplazamiento], valor);
    return f;
}

// Wraps a raw RLE8 stream, broken or not, in a BMP header. The stream is made of pairs: a count
// and an index paint a run; 0,0 ends the row; 0,1 ends the picture; 0,2 is followed by a jump
// right and up; 0,n with n from 3 is followed by n literal indices, padded to an even count. At
// the default 4 x 2, {4, 9, 0, 0, 4, 9} paints both rows but has no 0,1.
std::vector<std::uint8_t> Rle8(std::vector<std::uint8_t> flujo, std::int32_t ancho = 4,
                               std::int32_t alto = 2) {
    OpcionesBmp o;
    o.paleta = PaletaGris();
    o.compresion = 1;
    o.ancho = ancho;
    o.alto = alto;
    o.datosPixeles = std::move(flujo);
    return GenerarBmp(o);
}

std::vector<std::uint8_t> Texto(const std::string& s) { return {s.begin(), s.end()}; }

bool Carga(const std::vector<std::uint8_t>& f) {
    CImagen imagen;
    return imagen.Leer(f);
}

// One file that must be refused. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct CasoRechazo {
    const char* nombre;
    std::vector<std::uint8_t> fichero;
};

class Rechazo : public testing::TestWithParam<CasoRechazo> {};

// A refusal has to leave the image as if nothing had been read, with depth and width back at 0.
TEST_P(Rechazo, NoCargaYDejaLaImagenVacia) {
    CImagen imagen;
    EXPECT_FALSE(imagen.Leer(GetParam().fichero));
    EXPECT_TRUE(imagen.EstaVacia());
    EXPECT_EQ(imagen.BitsPorPixel(), 0);
    EXPECT_EQ(imagen.Ancho(), 0);
}

// Most rows change one field of a valid file. Some sit right at a limit: 60 declared palette
// entries end at 54 + 240 = 294, so pixels starting at 54 + 4 * 59 = 290 overlap the last one; a
// height of 6 asks for one row more than the five present. Others aim at the arithmetic: the
// height 0x80000000 has no positive counterpart in 32 bits, and the sides of 0x7FFFFFFF overflow a
// 32-bit size. The RLE rows run past the row, the picture or the stream.
INSTANTIATE_TEST_SUITE_P(
    FicherosRotos, Rechazo,
    testing::Values(
        CasoRechazo{"vacio", {}}, CasoRechazo{"un_byte", {'B'}},
        CasoRechazo{"texto", Texto("Esto no es un mapa de bits, aunque se llame .bmp\n")},
        CasoRechazo{"solo_cabecera_fichero", Texto("BM123456789012")},
        CasoRechazo{"firma_erronea",
                    [] {
                        auto f = Valido8Bits();
                        // The signature becomes "BA" instead of "BM".
                        f[1] = 'A';
                        return f;
                    }()},
        CasoRechazo{"cabecera_12", ConCampoU32(Valido8Bits(), 14, 12)},
        CasoRechazo{"cabecera_39", ConCampoU32(Valido8Bits(), 14, 39)},
        CasoRechazo{"cabecera_mas_alla_del_fichero", ConCampoU32(Valido8Bits(), 14, 100000)},
        CasoRechazo{"ancho_0", ConCampoU32(Valido8Bits(), 18, 0)},
        CasoRechazo{"ancho_negativo", ConCampoU32(Valido8Bits(), 18, 0xFFFFFFF9u)},
        CasoRechazo{"alto_0", ConCampoU32(Valido8Bits(), 22, 0)},
        CasoRechazo{"alto_minimo", ConCampoU32(Valido8Bits(), 22, 0x80000000u)},
        CasoRechazo{"bits_2",
                    [] {
                        auto f = Valido8Bits();
                        // Offset 28 is the low byte of the bits per pixel.
                        f[28] = 2;
                        return f;
                    }()},
        CasoRechazo{"bits_0",
                    [] {
                        auto f = Valido8Bits();
                        f[28] = 0;
                        return f;
                    }()},
        CasoRechazo{"rle4_con_8_bits", ConCampoU32(Valido8Bits(), 30, 2)},
        CasoRechazo{"jpeg_con_8_bits", ConCampoU32(Valido8Bits(), 30, 4)},
        CasoRechazo{"bitfields_con_8_bits", ConCampoU32(Valido8Bits(), 30, 3)},
        CasoRechazo{"pixeles_tras_el_fichero", ConCampoU32(Valido8Bits(), 10, 5000)},
        CasoRechazo{"pixeles_en_la_cabecera", ConCampoU32(Valido8Bits(), 10, 20)},
        CasoRechazo{"pixeles_en_la_paleta", ConCampoU32(Valido8Bits(), 10, 100)},
        CasoRechazo{"pixeles_en_la_paleta_declarada",
                    ConCampoU32(ConCampoU32(Valido8Bits(), 46, 60), 10, 54 + 4 * 59)},
        CasoRechazo{"filas_fuera_del_fichero", ConCampoU32(Valido8Bits(), 22, 6)},
        CasoRechazo{"tamano_enorme",
                    ConCampoU32(ConCampoU32(Valido8Bits(), 18, 0x7FFFFFFF), 22, 0x7FFFFFFF)},
        CasoRechazo{"ancho_enorme", ConCampoU32(Valido8Bits(), 18, 0x7FFFFFFF)},
        CasoRechazo{"rle_enorme", Rle8({0, 1}, 30000, 30000)},
        CasoRechazo{"rle_sin_fin", Rle8({4, 9, 0, 0, 4, 9})}, CasoRechazo{"rle_vacio", Rle8({})},
        CasoRechazo{"rle_racha_fuera_de_la_fila", Rle8({5, 9, 0, 1})},
        CasoRechazo{"rle_literal_fuera_de_la_fila", Rle8({0, 5, 1, 2, 3, 4, 5, 0, 0, 1})},
        CasoRechazo{"rle_literal_tras_el_fichero", Rle8({0, 4, 1, 2})},
        CasoRechazo{"rle_salto_fuera", Rle8({0, 2, 5, 0, 0, 1})},
        CasoRechazo{"rle_salto_bajo_la_imagen", Rle8({0, 2, 0, 3, 0, 1})},
        CasoRechazo{"rle_pinta_tras_la_ultima_fila", Rle8({0, 0, 0, 0, 1, 7, 0, 1})},
        CasoRechazo{"rle_salto_cortado", Rle8({0, 2, 1})}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(Lectura, CualquierFicheroTruncadoSeRechaza) {
    // The compressed file is included because its pixel length does not follow from width and
    // height: a cut has to be noticed while decoding.
    const auto rle = Rle8(CodificarRle8(Muestra7x5()), 7, 5);
    for (const auto& completo : {Valido8Bits(), rle}) {
        // If the complete file did not load, the refusals below would prove nothing.
        ASSERT_TRUE(Carga(completo));
        // Tries every proper prefix, from the empty file to the one lacking just its last byte.
        for (std::size_t n = 0; n < completo.size(); ++n)
            EXPECT_FALSE(Carga({completo.begin(), completo.begin() + n})) << "length " << n;
    }
}

TEST(Lectura, UnFicheroYaCanonicoQuedaByteABByte) {
    auto fichero = Valido8Bits();
    // Leftover bytes after the rows and an odd file-size field are the file's business.
    fichero.insert(fichero.end(), {1, 2, 3});
    // Offset 2 is the file-size field. It now disagrees with the real length, and the block must
    // still keep it as it was read.
    EscribirU32(&fichero[2], 12345);
    CImagen imagen;
    ASSERT_TRUE(imagen.Leer(fichero));
    EXPECT_TRUE(
        std::equal(fichero.begin(), fichero.end(), imagen.Bloque().begin(), imagen.Bloque().end()));
}

// Every layout is brought to the same block: 40-byte header, 256 entries, bottom-up rows.
struct Disposicion {
    // Size of the information header in bytes; the palette follows it.
    std::uint32_t cabecera;
    bool rle;
    bool descendente;
    // Palette entries stored in the file, 256 or fewer.
    std::uint32_t entradas;
};

// testing::Combine yields tuples; De gives their members names for the test body.
class Disposiciones
    : public testing::TestWithParam<std::tuple<std::uint32_t, bool, bool, std::uint32_t>> {
protected:
    static Disposicion De(const ParamType& p) {
        return {std::get<0>(p), std::get<1>(p), std::get<2>(p), std::get<3>(p)};
    }
};

TEST_P(Disposiciones, DanElBloqueCanonico) {
    const Disposicion d = De(GetParam());
    const Pixeles px = Muestra7x5();
    OpcionesBmp o;
    o.tamCabecera = d.cabecera;
    o.paleta = PaletaGris(256);
    // Cuts the palette to the entries stored. With 60 the picture's largest index, 47, is still
    // inside.
    o.paleta.resize(d.entradas);
    // In a BMP header 0 colours used stands for the full palette of the depth, 256 here.
    o.coloresUsados = d.entradas == 256 ? 0 : d.entradas;
    o.descendente = d.descendente;
    // A compressed stream is handed over ready made, so the size has to be given explicitly and
    // the row order prepared here.
    if (d.rle) {
        o.compresion = 1;
        o.ancho = 7;
        o.alto = 5;
        Pixeles orden = px;
        // px[0] is the bottom row. A top-down file stores the top row first, so the rows are
        // reversed before they are encoded.
        if (d.descendente) std::reverse(orden.begin(), orden.end());
        o.datosPixeles = CodificarRle8(orden);
    }
    OpcionesBmp canonico;
    canonico.paleta = PaletaGris(256);
    // Entries that the file does not store are expected as black. With 256 entries the range is
    // empty and nothing changes.
    std::fill(canonico.paleta.begin() + d.entradas, canonico.paleta.end(), kNegro);
    const auto esperado = GenerarBmp(canonico, px);

    CImagen imagen;
    ASSERT_TRUE(imagen.Leer(GenerarBmp(o, px)));
    // Compares header, palette and rows at once, so a leftover from the source layout, such as its
    // header size or compression, fails too.
    EXPECT_EQ(std::vector<std::uint8_t>(imagen.Bloque().begin(), imagen.Bloque().end()), esperado);
    EXPECT_EQ(imagen.Colores(), 256);
    // A top-down file stores its height as a negative number; the loaded image must give 5 in both
    // cases.
    EXPECT_EQ(imagen.Alto(), 5);
}

// Builds names such as "cabecera40_rle8_descendente_entradas60", so a failure tells its layout
// without decoding an index.
std::string NombreDisposicion(const testing::TestParamInfo<Disposiciones::ParamType>& info) {
    const auto [cabecera, rle, descendente, entradas] = info.param;
    return "cabecera" + std::to_string(cabecera) + (rle ? "_rle8" : "_plano") +
           (descendente ? "_descendente" : "_ascendente") + "_entradas" + std::to_string(entradas);
}

// Five header sizes, two encodings, two row orders and two palette sizes give 40 layouts.
INSTANTIATE_TEST_SUITE_P(Todas, Disposiciones,
                         testing::Combine(testing::Values(40u, 52u, 56u, 108u, 124u),
                                          testing::Bool(), testing::Bool(),
                                          testing::Values(256u, 60u)),
                         NombreDisposicion);

TEST(Lectura, Rle4SeDescomprime) {
    OpcionesBmp o;
    o.bits = 4;
    // Compression 2 is RLE4: a run alternates the two halves of its byte, so 3, 0x12 paints 1, 2,
    // 1.
    o.compresion = 2;
    o.paleta = PaletaGris(16);
    o.ancho = 5;
    o.alto = 2;
    // Row 0: runs 1,2,1 and 3,4; row 1: a literal of 5 halves (padded to 4 bytes).
    o.datosPixeles =
        std::vector<std::uint8_t>{3, 0x12, 2, 0x34, 0, 0, 0, 5, 0xAB, 0xCD, 0xE0, 0, 0, 1};
    CImagen imagen;
    ASSERT_TRUE(imagen.Leer(GenerarBmp(o)));
    EXPECT_EQ(imagen.BitsPorPixel(), 4);
    // Row 1 is the literal AB CD E0 read by halves: 10 to 14, with the last half left over.
    const std::vector<std::int32_t> esperado[2] = {{1, 2, 1, 3, 4}, {10, 11, 12, 13, 14}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x) {
            ColorPaleta c;
            // No expected index is -1, so a call that leaves it unset fails.
            std::int32_t i = -1;
            imagen.LeerPixel(x, y, c, i);
            EXPECT_EQ(i, esperado[y][x]) << x << "," << y;
        }
}

TEST(Lectura, ProfundidadesSinPaletaCarganYNoSonGrises) {
    struct Caso {
        std::int32_t bits;
        std::uint32_t cabecera;
        std::uint32_t compresion;
        // Palette entries reserved to hold the colour masks, 0 when the file needs none there.
        std::int32_t mascaras;
    };
    // Compression 3 means that masks describe the pixels. A 40-byte header has them behind it,
    // hence the three entries; the 124-byte and 56-byte headers have room for them inside.
    for (const Caso c : {Caso{24, 40, 0, 0}, Caso{16, 40, 3, 3}, Caso{32, 124, 3, 0},
                         Caso{32, 40, 0, 0}, Caso{16, 56, 6, 0}}) {
        OpcionesBmp o;
        o.bits = c.bits;
        o.tamCabecera = c.cabecera;
        o.compresion = c.compresion;
        o.paleta.resize(c.mascaras);  // masks after a 40-byte header take palette room
        // Lets one case also cover top-down rows.
        o.descendente = c.cabecera == 124;
        CImagen imagen;
        ASSERT_TRUE(imagen.Leer(GenerarBmp(o, Uniforme(3, 2, 200)))) << c.bits;
        EXPECT_EQ(imagen.BitsPorPixel(), c.bits);
        EXPECT_EQ(imagen.Colores(), 0);
        EXPECT_EQ(imagen.Ancho(), 3);
        EXPECT_EQ(imagen.Alto(), 2);
        EXPECT_FALSE(imagen.EsGris256());
    }
}

// Compression 1 is defined for 8-bit pixels only, so a 24-bit file that claims it has no valid
// reading.
TEST(Lectura, VeinticuatroBitsConCompresionRleSeRechaza) {
    OpcionesBmp o;
    o.bits = 24;
    o.compresion = 1;
    EXPECT_FALSE(Carga(GenerarBmp(o, Uniforme(3, 2, 0))));
}

TEST(Lectura, LaPaletaCortaSeCompletaConNegro) {
    OpcionesBmp o;
    o.paleta = {{9, 9, 9, 0}, {200, 200, 200, 0}, {1, 2, 3, 0}};
    o.coloresUsados = 3;
    CImagen imagen;
    // Every pixel has index 1, the grey 200, so the coloured entry 2 stays unused.
    ASSERT_TRUE(imagen.Leer(GenerarBmp(o, Uniforme(4, 4, 1))));
    EXPECT_EQ(imagen.Colores(), 256);
    EXPECT_EQ(imagen.Paleta(1), (ColorPaleta{200, 200, 200, 0}));
    EXPECT_EQ(imagen.Paleta(2), (ColorPaleta{1, 2, 3, 0}));
    EXPECT_EQ(imagen.Paleta(3), kNegro);
    EXPECT_EQ(imagen.Paleta(255), kNegro);
    EXPECT_TRUE(imagen.EsGris256());  // entry 2 is not grey but no pixel uses it
}

// Reads the whole file as bytes. A missing file gives an empty vector, which callers must check or
// let the load refuse.
std::vector<std::uint8_t> LeerDatos(const std::string& nombre) {
    std::ifstream f(std::string(TRAZALIA_TEST_DATA) + "/bmp/" + nombre, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The picture both tools were given: background 30 and a shaded triangle (see the
// README beside the files); y counts from the top of the picture as shown.
std::uint8_t GrisEsperado(int x, int yArriba) {
    // The triangle spans rows 4 to 25 and narrows downwards: 22 * 3 / 2 = 33 pixels in row 4, 3 /
    // 2 = 1 in row 25. Its greys run from 150 to 226, so none equals the background.
    if (yArriba >= 4 && yArriba < 26 && x >= 5 && x < 5 + (26 - yArriba) * 3 / 2)
        return static_cast<std::uint8_t>(150 + (x + yArriba) % 20 * 4);
    return 30;
}

class FicheroDeHerramienta : public testing::TestWithParam<const char*> {};

TEST_P(FicheroDeHerramienta, MuestraLaImagenOriginal) {
    const auto fichero = LeerDatos(GetParam());
    // Tells a data file that was not found from one that the loader refuses.
    ASSERT_FALSE(fichero.empty());
    CImagen imagen;
    ASSERT_TRUE(imagen.Leer(fichero));
    ASSERT_EQ(imagen.BitsPorPixel(), 8);
    ASSERT_EQ(imagen.Ancho(), 40);
    ASSERT_EQ(imagen.Alto(), 30);
    ASSERT_TRUE(imagen.EsGris256());
    // A tool may number its palette as it likes, so the row bytes are compared with greys only
    // after this call.
    imagen.NormalizarPaleta();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(imagen.Fila(y)[x], GrisEsperado(x, 29 - y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(ImageMagickYPil, FicheroDeHerramienta,
                         testing::Values("silueta_imagemagick.bmp", "silueta_pil.bmp"));

// The counterpart of the layout tests: a file that another program wrote in the canonical layout
// must come through unchanged.
TEST(Lectura, ElFicheroDePilYaEraCanonico) {
    const auto fichero = LeerDatos("silueta_pil.bmp");
    CImagen imagen;
    ASSERT_TRUE(imagen.Leer(fichero));
    EXPECT_EQ(std::vector<std::uint8_t>(imagen.Bloque().begin(), imagen.Bloque().end()), fichero);
}

}  // namespace
