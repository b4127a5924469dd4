#pragma once
// Grey pictures drawn in the tests, written in each format and depth the loader
// takes: Qt's writers where they exist, small hand-made ones for GIF (Qt reads GIF
// but cannot write it) and for the BMP depths.

#include <cstdint>
#include <vector>

namespace prueba {

// One byte per pixel, top row first, as a picture is seen.
struct Gris {
    int ancho = 0;
    int alto = 0;
    std::vector<std::uint8_t> pixeles;

    std::uint8_t En(int x, int y) const {
        return pixeles[static_cast<std::size_t>(y) * static_cast<std::size_t>(ancho) +
                       static_cast<std::size_t>(x)];
    }
    friend bool operator==(const Gris&, const Gris&) = default;
};

using Bytes = std::vector<std::uint8_t>;

// Through Qt's writer for `formato` ("png", "jpg", "tif", "webp"), from the QImage
// format numbered `formatoQImage`: Grayscale8, Grayscale16 (v * 257), RGB888,
// Indexed8 with a grey table, Mono (v >= 128 white). `compresion` as QImageWriter's.
Bytes ConQt(const Gris& g, const char* formato, int formatoQImage, int compresion = -1);
// Colours whose grey is known: v -> (v + 10s, v, v - 10s) with s = 1 below 128 and
// -1 above, whose luminance is v + 1.85 s, so v + 2s.
Bytes PngColor(const Gris& g);
Gris GrisDeColor(const Gris& g);
// Pixels equal to `fondo` fully transparent (and black), the others opaque grey.
Bytes PngTransparente(const Gris& g, std::uint8_t fondo);
// A GIF89a with the 256-grey global palette, LZW codes written uncompressed.
Bytes Gif(const Gris& g);
// BMP of 1 bit (v >= 128 white), 4 bits (v / 17 against a 16-grey palette), 16 bits
// (5-5-5), 24 and 32 bits (bottom-up, or top-down with `descendente`).
Bytes Bmp(const Gris& g, int bits, bool descendente = false);
// An 8-bit BMP whose palette entry v is the colour of PngColor.
Bytes Bmp8Color(const Gris& g);
// The 8-bit grey BMP of the picture: what every other file is compared with.
Bytes Bmp8Gris(const Gris& g);

// The pixels Qt itself decodes from `bytes`, as grey: for the lossy formats.
Gris DecodificadaPorQt(const Bytes& bytes);
// Each pixel through f.
template <typename F>
Gris Transformada(Gris g, F f) {
    for (auto& v : g.pixeles) v = f(v);
    return g;
}

}  // namespace prueba
