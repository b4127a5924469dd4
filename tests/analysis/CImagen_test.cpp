// The block, pixel access, creation, writing and reading of files.
#include "analysis/CImagen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "GeneradorBmp.h"
#include "analysis/BytesLE.h"
#include "tests/support/CCarpetaTemporal.h"

using namespace prueba;

namespace {

using Fichero = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// A failed open gives an empty pointer, for which fclose is not called. As an unnamed temporary
// the file closes at the end of its statement, so a bare call with "wb" just leaves an empty file.
Fichero Abrir(const std::filesystem::path& ruta, const char* modo) {
    return {std::fopen(ruta.c_str(), modo), &std::fclose};
}

std::int32_t Indice(const CImagen& imagen, int x, int y) {
    ColorPaleta c;
    // Stays -1 when LeerPixel sets no index.
    std::int32_t i = -1;
    imagen.LeerPixel(x, y, c, i);
    return i;
}

TEST(Crear, DiezPorDoscientosUnoEsNegroYOcupa866Bytes) {
    CImagen imagen;
    ASSERT_TRUE(imagen.Crear(10, 201));
    const auto b = imagen.Bloque();
    // Ten 1-bit pixels need 2 bytes, padded to 4 per row; 201 rows take 804 bytes, after 62 for
    // the headers and two palette entries.
    ASSERT_EQ(b.size(), 866u);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(LeerU32(&b[2]), 866u);
    EXPECT_EQ(LeerU32(&b[10]), 62u);
    EXPECT_EQ(LeerU32(&b[14]), 40u);
    EXPECT_EQ(LeerU16(&b[26]), 1);
    EXPECT_EQ(imagen.BitsPorPixel(), 1);
    EXPECT_EQ(imagen.Colores(), 2);
    EXPECT_EQ(imagen.Ancho(), 10);
    EXPECT_EQ(imagen.Alto(), 201);
    EXPECT_EQ(imagen.Paleta(0), kNegro);
    EXPECT_EQ(imagen.Paleta(1), kBlanco);
    EXPECT_TRUE(std::all_of(b.begin() + 62, b.end(), [](auto v) { return v == 0; }));
}

TEST(Crear, TamanosNoPositivosFallan) {
    CImagen imagen;
    EXPECT_FALSE(imagen.Crear(0, 5));
    EXPECT_FALSE(imagen.Crear(5, -1));
    EXPECT_TRUE(imagen.EstaVacia());
}

TEST(Pixeles, UnBitDe33DeAnchoUsaFilasDe8Bytes) {
    CImagen imagen;
    ASSERT_TRUE(imagen.Crear(33, 2));
    EXPECT_EQ(imagen.BytesPorFila(), 8);
    imagen.EscribirPixel(32, 1, {200, 0, 0, 0});
    // 33 bits need 5 bytes, padded to 8. Pixel 32 of row 1 is the highest bit of byte 8 + 4 = 12.
    EXPECT_EQ(imagen.Bloque()[62 + 12], 0x80);
    EXPECT_EQ(Indice(imagen, 32, 1), 1);
    imagen.EscribirPixel(32, 1, kNegro);
    EXPECT_EQ(imagen.Bloque()[62 + 12], 0);
}

TEST(Pixeles, OchoBitsDe5DeAnchoUsaFilasDe8Bytes) {
    CImagen imagen;
    ASSERT_TRUE(imagen.Leer(BmpGris(Uniforme(5, 3, 0))));
    EXPECT_EQ(imagen.BytesPorFila(), 8);
    imagen.EscribirPixel(4, 2, {200, 0, 0, 0});
    // Pixels start at 54 + 256 * 4 = 1078; row 2 begins 16 bytes later, and column 4 makes 20.
    EXPECT_EQ(imagen.Bloque()[1078 + 20], 200);
    ColorPaleta c;
    std::int32_t i = 0;
    EXPECT_TRUE(imagen.LeerPixel(4, 2, c, i));
    EXPECT_EQ(i, 200);
    EXPECT_EQ(c, (ColorPaleta{200, 200, 200, 0}));
}

TEST(Pixeles, CuatroBitsGuardanLaMitadDelAzulQueCorresponde) {
    OpcionesBmp o;
    o.bits = 4;
    o.paleta = PaletaGris(16);
    CImagen imagen;
    ASSERT_TRUE(imagen.Leer(GenerarBmp(o, Uniforme(3, 1, 0x7))));
    imagen.EscribirPixel(0, 0, {0xA5, 0, 0, 0});
    imagen.EscribirPixel(1, 0, {0xA5, 0, 0, 0});
    EXPECT_EQ(imagen.Fila(0)[0], 0xA5);  // even pixel: high half of blue, odd: low half
    EXPECT_EQ(Indice(imagen, 0, 0), 0xA);
    EXPECT_EQ(Indice(imagen, 1, 0), 0x5);
    EXPECT_EQ(Indice(imagen, 2, 0), 0x7);
}

TEST(Pixeles, VeinticuatroBitsNoProducenColor) {
    OpcionesBmp o;
    o.bits = 24;
    CImagen imagen;
    ASSERT_TRUE(imagen.Leer(GenerarBmp(o, Uniforme(2, 2, 0))));
    const std::vector<std::uint8_t> antes(imagen.Bloque().begin(), imagen.Bloque().end());
    ColorPaleta c{1, 2, 3, 4};
    std::int32_t i = 77;
    // At this depth both calls report success without doing anything: colour and index keep the
    // values set above, and the block keeps its bytes.
    EXPECT_TRUE(imagen.LeerPixel(1, 1, c, i));
    EXPECT_EQ(c, (ColorPaleta{1, 2, 3, 4}));
    EXPECT_EQ(i, 77);
    EXPECT_TRUE(imagen.EscribirPixel(1, 1, kBlanco));
    EXPECT_TRUE(std::equal(antes.begin(), antes.end(), imagen.Bloque().begin()));
}

TEST(ImagenVacia, NoTieneNadaQueLeerNiEscribir) {
    CImagen imagen;
    EXPECT_TRUE(imagen.EstaVacia());
    EXPECT_EQ(imagen.Ancho(), 0);
    EXPECT_EQ(imagen.Alto(), 0);
    EXPECT_EQ(imagen.BitsPorPixel(), 0);
    EXPECT_FALSE(imagen.EsGris256());
    EXPECT_FALSE(imagen.Umbralizar(5));
    // Contrast and cleaning have nothing to do and succeed, while thresholding and writing fail.
    // stdout is an open stream, so the refusal below comes from the empty image.
    EXPECT_TRUE(imagen.Contraste());
    EXPECT_TRUE(imagen.Limpiar(2));
    EXPECT_FALSE(imagen.Escribir(stdout));
}

class Ficheros : public testing::Test {
protected:
    // Must stay declared before dir_, which is initialised from it. GoogleTest builds a new
    // fixture object for each test.
    CCarpetaTemporal temporal_{"cimagen"};
    const std::filesystem::path dir_ = temporal_.Ruta();
};

TEST_F(Ficheros, EscribirYLeerDevuelvenElMismoBloque) {
    CImagen original;
    ASSERT_TRUE(original.Crear(13, 7));
    original.EscribirPixel(12, 6, kBlanco);
    {
        // The inner scope closes the file, and so flushes its buffered bytes, before it is opened
        // again for reading.
        auto f = Abrir(dir_ / "v.bmp", "wb");
        ASSERT_TRUE(original.Escribir(f.get()));
    }
    CImagen leida;
    auto f = Abrir(dir_ / "v.bmp", "rb");
    ASSERT_TRUE(leida.Leer(f.get()));
    EXPECT_TRUE(std::equal(original.Bloque().begin(), original.Bloque().end(),
                           leida.Bloque().begin(), leida.Bloque().end()));
    EXPECT_EQ(Indice(leida, 12, 6), 1);
}

TEST_F(Ficheros, UnFicheroAbiertoSoloParaLeerNoSeEscribe) {
    { Abrir(dir_ / "solo_lectura.bmp", "wb"); }
    CImagen imagen;
    ASSERT_TRUE(imagen.Crear(4, 4));
    // Mode "rb" needs an existing file, hence the empty one made above; writing to this stream
    // then fails.
    auto f = Abrir(dir_ / "solo_lectura.bmp", "rb");
    EXPECT_FALSE(imagen.Escribir(f.get()));
}

TEST_F(Ficheros, FicherosQueNoSonBmpNoCargan) {
    { Abrir(dir_ / "vacio.bmp", "wb"); }
    CImagen imagen;
    EXPECT_FALSE(imagen.Leer(static_cast<std::FILE*>(nullptr)));
    EXPECT_FALSE(imagen.Leer(Abrir(dir_ / "vacio.bmp", "rb").get()));
    // On Linux fopen can open a directory for reading, and the error appears at the first read.
    EXPECT_FALSE(imagen.Leer(Abrir(dir_, "rb").get()));
    EXPECT_TRUE(imagen.EstaVacia());
}

TEST_F(Ficheros, LeerVaciaLaImagenAnterior) {
    CImagen imagen;
    ASSERT_TRUE(imagen.Crear(4, 4));
    { Abrir(dir_ / "vacio.bmp", "wb"); }
    // A failed read does not bring back the old picture: the 4 by 4 image is gone afterwards.
    EXPECT_FALSE(imagen.Leer(Abrir(dir_ / "vacio.bmp", "rb").get()));
    EXPECT_TRUE(imagen.EstaVacia());
}

}  // namespace
