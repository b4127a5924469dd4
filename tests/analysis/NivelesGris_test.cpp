// Grey test, palette normalisation, contrast, thresholding, background test, inversion.
#include <gtest/gtest.h>

#include <random>

#include "GeneradorBmp.h"
#include "analysis/CImagen.h"
#include "analysis/Redondear.h"

using namespace prueba;

namespace {

// Uses EXPECT because ASSERT returns without a value and so cannot be used in a function that
// returns an image. A failed read marks the test as failed, but the caller still goes on with the
// image.
CImagen Cargada(const std::vector<std::uint8_t>& fichero) {
    CImagen imagen;
    EXPECT_TRUE(imagen.Leer(fichero));
    return imagen;
}

// Grey values of row 0, through the palette.
std::vector<int> GrisesFila0(const CImagen& imagen) {
    std::vector<int> v;
    for (int x = 0; x < imagen.Ancho(); ++x) {
        ColorPaleta c;
        std::int32_t i;
        imagen.LeerPixel(x, 0, c, i);
        // One channel is enough for a grey entry, where all three are equal. For a coloured entry
        // the tests take the blue byte as its grey.
        v.push_back(c.azul);
    }
    return v;
}

struct CasoContraste {
    std::vector<std::uint8_t> antes;
    std::vector<int> despues;
};

class Contraste : public testing::TestWithParam<CasoContraste> {};

TEST_P(Contraste, EstiraLosGrisesUsadosSobre0a255) {
    CImagen imagen = Cargada(BmpGris({GetParam().antes}));
    EXPECT_TRUE(imagen.Contraste());
    EXPECT_EQ(GrisesFila0(imagen), GetParam().despues);
}

// The lowest grey goes to 0 and the highest to 255. For 0, 1, 2 the scale is 127.5, and the middle
// value 127.5 is expected as 127; likewise 25.5 gives 25 in the second case. A single grey has no
// span to stretch and stays at 77, yet the call still returns true.
INSTANTIATE_TEST_SUITE_P(Tabla, Contraste,
                         testing::Values(CasoContraste{{0, 1, 2}, {0, 127, 255}},
                                         CasoContraste{
                                             {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                                             {0, 25, 51, 76, 102, 127, 153, 178, 204, 229, 255}},
                                         CasoContraste{{100, 101, 100}, {0, 255, 0}},
                                         CasoContraste{{77, 77, 77}, {77, 77, 77}},
                                         CasoContraste{{0, 255, 128}, {0, 255, 128}}));

TEST(Contraste, UsaElGrisDeLaPaletaNoElIndice) {
    OpcionesBmp o;
    o.paleta = PaletaGris();
    std::reverse(o.paleta.begin(), o.paleta.end());  // index i is grey 255 - i
    // The indexes run opposite to the greys, so a stretch of the raw indexes would give 255, 127,
    // 0 instead.
    CImagen imagen = Cargada(GenerarBmp(o, {{255, 254, 253}}));
    imagen.Contraste();
    // Greys 0, 1, 2 stretch to 0, 127, 255, written as those indexes.
    EXPECT_EQ(std::vector<int>(imagen.Fila(0), imagen.Fila(0) + 3),
              (std::vector<int>{0, 127, 255}));
}

Pixeles DiezPorDiez(int cuentaModa) {
    Pixeles px = Uniforme(10, 10, 0);
    int n = 0;
    // The first cuentaModa pixels are 40 and the rest spread over 100 to 149, so no other grey
    // occurs more than twice and 40 stays the mode.
    for (auto& fila : px)
        for (auto& v : fila) v = n++ < cuentaModa ? 40 : static_cast<std::uint8_t>(100 + n % 50);
    return px;
}

TEST(Umbralizar, LaMitadExactaDeLosPixelesBasta) {
    CImagen cincuenta = Cargada(BmpGris(DiezPorDiez(50)));
    EXPECT_TRUE(cincuenta.Umbralizar(5));
    CImagen cuarentaNueve = Cargada(BmpGris(DiezPorDiez(49)));
    // A copy is needed because Umbralizar works in place; when it refuses, the bytes must be as
    // they were.
    const std::vector<std::uint8_t> antes(cuarentaNueve.Bloque().begin(),
                                          cuarentaNueve.Bloque().end());
    EXPECT_FALSE(cuarentaNueve.Umbralizar(5));
    EXPECT_TRUE(std::equal(antes.begin(), antes.end(), cuarentaNueve.Bloque().begin()));
}

struct CasoUmbral {
    std::int32_t margen;
    std::vector<std::uint8_t> antes;
    std::vector<int> despues;
};

class Umbral : public testing::TestWithParam<CasoUmbral> {};

TEST_P(Umbral, BlancoFueraDelMargenDeLaModa) {
    CImagen imagen = Cargada(BmpGris({GetParam().antes}));
    // Each case gives the mode at least half of the pixels (4 of 8, 2 of 4, 2 of 3), otherwise
    // Umbralizar would return false.
    ASSERT_TRUE(imagen.Umbralizar(GetParam().margen));
    EXPECT_EQ(GrisesFila0(imagen), GetParam().despues);
}

// The margin is inclusive on both sides: with mode 50 and margin 5, greys 45 and 55 turn black
// while 44 and 56 turn white. A margin of 300 reaches past the byte range and must not wrap: cut
// to a byte it would be 44, and the 255 would come out white.
INSTANTIATE_TEST_SUITE_P(
    Tabla, Umbral,
    testing::Values(
        // margin 0: only the mode's own grey value becomes black
        CasoUmbral{0, {50, 50, 50, 50, 49, 51, 0, 255}, {0, 0, 0, 0, 255, 255, 255, 255}},
        CasoUmbral{5, {50, 50, 50, 50, 45, 55, 44, 56}, {0, 0, 0, 0, 0, 0, 255, 255}},
        // equal largest counts: the lower grey value is the mode
        CasoUmbral{0, {9, 200, 9, 200}, {0, 255, 0, 255}},
        CasoUmbral{0, {200, 9, 200, 9}, {255, 0, 255, 0}},
        CasoUmbral{300, {0, 0, 255}, {0, 0, 0}}));

// In these cases the background counts as black while the white border pixels are no more than
// width plus height. Corners shared by two sides must count once: the left column and bottom row
// hold 19 white pixels, but counting each side separately gives 10 + 10 + 1 + 1 = 22, over the
// limit of 20.
TEST(FondoNegro, CuentaCadaPixelDelBordeUnaVez) {
    struct Caso {
        Pixeles px;
        bool esperado;
    };
    Pixeles izquierdaYAbajo = Uniforme(10, 10, 0);
    for (int i = 0; i < 10; ++i) izquierdaYAbajo[0][i] = izquierdaYAbajo[i][0] = 255;  // 19
    Pixeles bordeCompleto = Uniforme(10, 10, 255);                                     // 36
    Pixeles fila = Uniforme(5, 1, 255);  // 5 pixels, each once: 5 <= 6
    Pixeles bordeMasUno = izquierdaYAbajo;
    bordeMasUno[9][9] = bordeMasUno[9][8] = 255;  // 21 > 20
    for (const auto& [px, esperado] : {Caso{izquierdaYAbajo, true}, Caso{bordeCompleto, false},
                                       Caso{fila, true}, Caso{bordeMasUno, false}}) {
        CImagen imagen = Cargada(BmpGris(px));
        EXPECT_EQ(imagen.FondoNegro(), esperado);
    }
}

TEST(Invertir, ElNegroPasaABlancoYElRestoANegro) {
    // This is not 255 - v: 1 and 128 both become 0, and only 0 becomes 255.
    CImagen imagen = Cargada(BmpGris({{0, 1, 255, 0, 128}}));
    imagen.Invertir();
    EXPECT_EQ(GrisesFila0(imagen), (std::vector<int>{255, 0, 0, 255, 0}));
}

TEST(EsGris256, SoloMiraLosColoresUsados) {
    OpcionesBmp o;
    o.paleta = PaletaGris();
    // Entry 3 is coloured, but it matters only when some pixel uses index 3.
    o.paleta[3] = {10, 20, 30, 0};
    EXPECT_TRUE(Cargada(GenerarBmp(o, {{0, 1, 2}})).EsGris256());
    EXPECT_FALSE(Cargada(GenerarBmp(o, {{0, 3, 2}})).EsGris256());
    // Two equal channels are not enough; all three must match.
    o.paleta[3] = {10, 10, 30, 0};
    EXPECT_FALSE(Cargada(GenerarBmp(o, {{3}})).EsGris256());
    CImagen unBit;
    ASSERT_TRUE(unBit.Crear(4, 4));
    EXPECT_FALSE(unBit.EsGris256());
}

TEST(NormalizarPaleta, CadaPixelConservaSuGris) {
    OpcionesBmp o;
    o.paleta = PaletaGris();
    // Shuffle first, then set entry 9: the other order could move the coloured entry away from the
    // index that the second pixel uses.
    std::shuffle(o.paleta.begin(), o.paleta.end(), std::mt19937(3));
    o.paleta[9] = {70, 80, 90, 0};  // not grey: reads as its blue byte
    Pixeles px = {{0, 9, 17, 255, 128, 3}};
    CImagen imagen = Cargada(GenerarBmp(o, px));
    // Read before the call, while the old palette still gives the greys to be kept.
    const auto antes = GrisesFila0(imagen);
    imagen.NormalizarPaleta();
    EXPECT_EQ(GrisesFila0(imagen), antes);
    for (int i = 0; i < 256; ++i) {
        const auto g = static_cast<std::uint8_t>(i);
        ASSERT_EQ(imagen.Paleta(i), (ColorPaleta{g, g, g, 0}));
    }
    // With entry i now grey i, each pixel byte must equal its grey, which shows that the pixels
    // were remapped along with the palette.
    for (int x = 0; x < 6; ++x) EXPECT_EQ(imagen.Fila(0)[x], antes[x]);
}

// The rules applied one pixel at a time through LeerPixel and EscribirPixel.
void ContrasteReferencia(CImagen& im) {
    auto gris = [&](int x, int y) {
        ColorPaleta c;
        std::int32_t i;
        im.LeerPixel(x, y, c, i);
        return c.azul;
    };
    // Both start outside the byte range, so the first pixel read replaces them.
    int bajo = 256, alto = -1;
    for (int y = 0; y < im.Alto(); ++y)
        for (int x = 0; x < im.Ancho(); ++x) {
            bajo = std::min<int>(bajo, gris(x, y));
            alto = std::max<int>(alto, gris(x, y));
        }
    // With one grey only, the scale below would divide by zero, so the image is left alone.
    if (bajo == alto) return;
    // For greys 100 and 101 the scale is 255 and the offset -25500, which sends 100 to 0 and 101
    // to 255.
    const double escala = 255.0 / (alto - bajo), desplazamiento = -(bajo * escala);
    for (int y = 0; y < im.Alto(); ++y)
        for (int x = 0; x < im.Ancho(); ++x) {
            const std::uint8_t g = RedondearByte(gris(x, y) * escala + desplazamiento);
            im.EscribirPixel(x, y, {g, g, g, 0});
        }
}

bool UmbralizarReferencia(CImagen& im, int margen) {
    std::vector<std::int64_t> cuenta(256);
    auto gris = [&](int x, int y) {
        ColorPaleta c;
        std::int32_t i;
        im.LeerPixel(x, y, c, i);
        return c.azul;
    };
    for (int y = 0; y < im.Alto(); ++y)
        for (int x = 0; x < im.Ancho(); ++x) ++cuenta[gris(x, y)];
    // max_element returns the first of equal maxima, so a tie goes to the lower grey, as the table
    // above expects.
    const int moda =
        static_cast<int>(std::max_element(cuenta.begin(), cuenta.end()) - cuenta.begin());
    // Multiplying by 0.5 keeps the half of an odd count: 5 pixels need 2.5, so 2 are refused,
    // where integer division would accept them.
    if (cuenta[moda] < im.Alto() * 0.5 * im.Ancho()) return false;
    for (int y = 0; y < im.Alto(); ++y)
        for (int x = 0; x < im.Ancho(); ++x) {
            const int v = gris(x, y);
            // The bounds are plain ints and may leave 0 to 255: mode 10 with margin 20 covers -10
            // to 30.
            im.EscribirPixel(x, y, v < moda - margen || v > moda + margen ? kBlanco : kNegro);
        }
    return true;
}

TEST(Umbralizar, CuentaLosPixelesEscritosDespuesDeOtraOperacion) {
    CImagen imagen = Cargada(BmpGris({{10, 10, 10, 10, 10, 10}}));
    ASSERT_TRUE(imagen.EsGris256());
    // After these writes 200 holds four of the six pixels and is the mode. Counts kept from before
    // them would still name 10 and give the opposite picture.
    imagen.Fila(0)[0] = imagen.Fila(0)[1] = imagen.Fila(0)[2] = 200;
    imagen.EscribirPixel(3, 0, {200, 200, 200, 0});
    ASSERT_TRUE(imagen.Umbralizar(0));
    EXPECT_EQ(GrisesFila0(imagen), (std::vector<int>{0, 0, 0, 0, 255, 255}));
}

TEST(ContrasteYUmbral, IgualesAlRecorridoPixelAPixelConCualquierPaleta) {
    std::mt19937 azar(99);
    for (int prueba = 0; prueba < 50; ++prueba) {
        OpcionesBmp o;
        o.paleta = PaletaGris();
        std::shuffle(o.paleta.begin(), o.paleta.end(), azar);
        const int ancho = 1 + azar() % 23, alto = 1 + azar() % 9;
        Pixeles px = Uniforme(ancho, alto, 0);
        const int base = azar() % 256, rango = 1 + azar() % 40;
        // Indexes come from a band of 1 to 40 values, wrapping past 255 (250 + 9 becomes 3).
        // Narrow bands can give one grey half of the pixels, wide ones tend not to.
        for (auto& fila : px)
            for (auto& v : fila) v = static_cast<std::uint8_t>((base + azar() % rango) % 256);
        CImagen rapida = Cargada(GenerarBmp(o, px));
        // Loaded a second time because both versions change their image in place.
        CImagen lenta = Cargada(GenerarBmp(o, px));
        rapida.Contraste();
        ContrasteReferencia(lenta);
        ASSERT_TRUE(std::equal(rapida.Bloque().begin(), rapida.Bloque().end(),
                               lenta.Bloque().begin(), lenta.Bloque().end()));
        const int margen = azar() % 60;
        // The threshold runs on the stretched images, which the check above has shown equal. Both
        // calls must agree on refusing too, and the blocks are compared again in either case.
        ASSERT_EQ(rapida.Umbralizar(margen), UmbralizarReferencia(lenta, margen));
        ASSERT_TRUE(std::equal(rapida.Bloque().begin(), rapida.Bloque().end(),
                               lenta.Bloque().begin(), lenta.Bloque().end()));
    }
}

}  // namespace
