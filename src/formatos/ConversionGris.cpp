/*
 * Makes one grey byte per pixel, top row first, from a QImage or from a palette bitmap.
 * RasterDeImagen chooses by format how PorPixel reads the rows: directly, through a table of
 * greys, or after converting to a layout with 8 or 16 bits per channel. Apart from Grayscale8,
 * whose bytes are copied, every colour ends in GrisDeColor16.
 */
#include "formatos/ConversionGris.h"

#include <QImage>
#include <array>

#include "analysis/CImagen.h"
#include "analysis/RasterGris.h"

namespace {

constexpr std::uint64_t kMaximo16 = 65535;

// Mean of the channel and white weighted by alpha, rounded to nearest: black at alpha 32768 gives
// 32767.
std::uint64_t SobreBlanco(std::uint64_t canal, std::uint64_t alfa) {
    return (canal * alfa + kMaximo16 * (kMaximo16 - alfa) + kMaximo16 / 2) / kMaximo16;
}

// Every pixel of `imagen`, read as a `Pixel`, through `gris`.
template <typename Pixel, typename Gris>
RasterGris PorPixel(const QImage& imagen, Gris gris) {
    RasterGris r;
    r.ancho = imagen.width();
    r.alto = imagen.height();
    r.pixeles.resize(static_cast<std::size_t>(r.ancho) * static_cast<std::size_t>(r.alto));
    for (int y = 0; y < r.alto; ++y) {
        // Taken row by row because Qt pads its scan lines to 4 bytes. Pixel must have the size of
        // one pixel in the image's format.
        const auto* origen = reinterpret_cast<const Pixel*>(imagen.constScanLine(y));
        std::uint8_t* destino = r.Fila(y);
        for (int x = 0; x < r.ancho; ++x) destino[x] = gris(origen[x]);
    }
    return r;
}

std::uint8_t DeQRgb(QRgb c) {
    return GrisDeColor8(static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
                        static_cast<std::uint8_t>(qBlue(c)), static_cast<std::uint8_t>(qAlpha(c)));
}

// Each entry of the colour table once; the pixels then only look their index up.
RasterGris PorTabla(const QImage& indexada) {
    // Indices beyond the colour table stay 0, that is black.
    std::array<std::uint8_t, 256> gris{};
    const QList<QRgb> tabla = indexada.colorTable();
    for (qsizetype i = 0; i < tabla.size() && i < 256; ++i)
        gris[static_cast<std::size_t>(i)] = DeQRgb(tabla[i]);
    return PorPixel<uchar>(indexada, [&](uchar i) { return gris[i]; });
}

bool DieciseisBits(const QImage& imagen) { return imagen.pixelFormat().bitsPerPixel() > 32; }

}  // namespace

std::uint8_t GrisDeColor16(std::uint32_t rojo, std::uint32_t verde, std::uint32_t azul,
                           std::uint32_t alfa) {
    const std::uint64_t r = SobreBlanco(rojo, alfa);
    const std::uint64_t g = SobreBlanco(verde, alfa);
    const std::uint64_t b = SobreBlanco(azul, alfa);
    // The weights add up to 1000, so three equal channels keep their value.
    const std::uint64_t y = (299 * r + 587 * g + 114 * b + 500) / 1000;
    // Back to 8 bits, rounded: opaque pure red gives y = 19595 and then 76.
    return static_cast<std::uint8_t>((y * 255 + kMaximo16 / 2) / kMaximo16);
}

RasterGris RasterDeImagen(const QImage& imagen) {
    switch (imagen.format()) {
        case QImage::Format_Grayscale8:
            return PorPixel<uchar>(imagen, [](uchar v) { return v; });
        case QImage::Format_Grayscale16:
            return PorPixel<quint16>(imagen,
                                     [](quint16 v) { return GrisDeColor16(v, v, v, kMaximo16); });
        case QImage::Format_Indexed8:
            return PorTabla(imagen);
        case QImage::Format_Mono:
        case QImage::Format_MonoLSB:
            // These formats pack eight pixels into a byte, which PorPixel cannot address; Indexed8
            // has one byte each and keeps the colour table.
            return PorTabla(imagen.convertToFormat(QImage::Format_Indexed8));
        default:
            break;
    }
    // Deeper pictures keep 16 bits per channel until the final rounding.
    if (DieciseisBits(imagen))
        return PorPixel<QRgba64>(imagen.convertToFormat(QImage::Format_RGBA64), [](QRgba64 c) {
            return GrisDeColor16(c.red(), c.green(), c.blue(), c.alpha());
        });
    // Alpha must not be premultiplied here, since SobreBlanco multiplies by it; the same holds for
    // RGBA64 above.
    return PorPixel<QRgb>(imagen.convertToFormat(QImage::Format_ARGB32), DeQRgb);
}

RasterGris RasterDePaleta(const CImagen& imagen) {
    std::array<std::uint8_t, 256> gris{};
    for (std::int32_t i = 0; i < imagen.Colores() && i < 256; ++i) {
        const ColorPaleta c = imagen.Paleta(i);
        gris[static_cast<std::size_t>(i)] = GrisDeColor8(c.rojo, c.verde, c.azul);
    }
    RasterGris r;
    r.ancho = imagen.Ancho();
    r.alto = imagen.Alto();
    r.pixeles.resize(static_cast<std::size_t>(r.ancho) * static_cast<std::size_t>(r.alto));
    ColorPaleta color{};
    std::int32_t indice = 0;
    for (std::int32_t y = 0; y < r.alto; ++y) {
        // LeerPixel counts rows from the bottom, so the order is turned: with 3 rows, y = 0 fills
        // row 2.
        std::uint8_t* destino = r.Fila(r.alto - 1 - y);
        for (std::int32_t x = 0; x < r.ancho; ++x) {
            imagen.LeerPixel(x, y, color, indice);
            // Only the index is used; the mask keeps it within the table.
            destino[x] = gris[static_cast<std::size_t>(indice & 0xFF)];
        }
    }
    return r;
}
