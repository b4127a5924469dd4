// The grey of a colour: BT.601 luminance, alpha over white, 16 bits rounded to 8.

#include "formatos/ConversionGris.h"

#include <gtest/gtest.h>

#include <QImage>

#include "analysis/RasterGris.h"

namespace {

struct CasoColor {
    const char* nombre;
    std::uint8_t r, g, b, a;
    std::uint8_t gris;
};

// Worked by hand: 0.299 R + 0.587 G + 0.114 B, after compositing over white.
const CasoColor kColores[] = {
    {"Rojo", 255, 0, 0, 255, 76},          // 76.245
    {"Verde", 0, 255, 0, 255, 150},        // 149.685
    {"Azul", 0, 0, 255, 255, 29},          // 29.07
    {"Mezcla", 100, 50, 200, 255, 82},     // 82.05
    {"Transparente", 10, 10, 10, 0, 255},  // background shows white
    {"NegroMedio", 0, 0, 0, 128, 127},     // 255 * 127 / 255
    {"RojoMedio", 255, 0, 0, 51, 219},     // (255, 204, 204): 0.299 * 255 + 0.701 * 204
};

TEST(ConversionGris, PesosDeLuminanciaYAlfaSobreBlanco) {
    for (const auto& c : kColores) EXPECT_EQ(GrisDeColor8(c.r, c.g, c.b, c.a), c.gris) << c.nombre;
}

TEST(ConversionGris, UnGrisOpacoQuedaIgualEnOchoYDieciseisBits) {
    for (unsigned v = 0; v < 256; ++v) {
        const auto g = static_cast<std::uint8_t>(v);
        EXPECT_EQ(GrisDeColor8(g, g, g), g);
        EXPECT_EQ(GrisDeColor16(v * 257, v * 257, v * 257, 65535), g);
    }
    // 16 bits round to the nearest 8-bit level: 127.5 goes up, 127.49 down.
    EXPECT_EQ(GrisDeColor16(32768, 32768, 32768, 65535), 128);
    EXPECT_EQ(GrisDeColor16(32767, 32767, 32767, 65535), 127);
}

// Each kind of decoded picture goes through its own path; all agree with the rule.
TEST(ConversionGris, CadaFormatoDeQImageDaElMismoGris) {
    QImage argb(3, 2, QImage::Format_ARGB32);
    const QRgb colores[] = {qRgba(255, 0, 0, 255),    qRgba(10, 10, 10, 0),  qRgba(0, 0, 0, 128),
                            qRgba(100, 50, 200, 255), qRgba(0, 255, 0, 255), qRgba(7, 7, 7, 255)};
    for (int i = 0; i < 6; ++i) argb.setPixel(i % 3, i / 3, colores[i]);
    const std::vector<std::uint8_t> esperado = {76, 255, 127, 82, 150, 7};
    QImage indexada(3, 2, QImage::Format_Indexed8);
    indexada.setColorTable(QList<QRgb>(std::begin(colores), std::end(colores)));
    for (int i = 0; i < 6; ++i) indexada.setPixel(i % 3, i / 3, static_cast<uint>(i));
    const QImage::Format formatos[] = {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied,
                                       QImage::Format_RGBA64, QImage::Format_Indexed8};
    for (const auto formato : formatos) {
        const RasterGris r = RasterDeImagen(
            formato == QImage::Format_Indexed8 ? indexada : argb.convertToFormat(formato));
        ASSERT_EQ(r.ancho, 3);
        ASSERT_EQ(r.alto, 2);
        // Premultiplying loses a little of a half-transparent pixel: within one level.
        for (std::size_t i = 0; i < esperado.size(); ++i)
            EXPECT_NEAR(r.pixeles[i], esperado[i], formato == QImage::Format_ARGB32 ? 0 : 1)
                << "formato " << formato << " pixel " << i;
    }
}

TEST(ConversionGris, GrisDeDieciseisBitsSeEscalaAOcho) {
    QImage gris16(2, 1, QImage::Format_Grayscale16);
    reinterpret_cast<quint16*>(gris16.scanLine(0))[0] = 200 * 257;
    reinterpret_cast<quint16*>(gris16.scanLine(0))[1] = 32768;
    const RasterGris r = RasterDeImagen(gris16);
    EXPECT_EQ(r.pixeles, (std::vector<std::uint8_t>{200, 128}));
}

}  // namespace
