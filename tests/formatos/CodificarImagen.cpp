/*
 * Turns a grey picture held in memory into the bytes of an image file, and can read such bytes
 * back as grey. For the formats Qt writes, the picture first becomes a QImage and then passes
 * through one common writer; GIF bytes are laid out here, and BMP pixels go to GeneradorBmp either
 * as rows of palette indexes or as finished row data. The colour encoders move red and blue to
 * either side of each grey, and GrisDeColor moves the grey by the matching amount, so the two must
 * change together. Nothing is kept from one call to the next.
 */
#include "CodificarImagen.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <string_view>

#include "GeneradorBmp.h"

namespace prueba {

namespace {

QImage AQImage(const Gris& g, QImage::Format formato) {
    QImage imagen(g.ancho, g.alto, formato);
    // An indexed image stores table positions, not colours. With entry i set to grey i, the value
    // v can be written straight into the scan line as its own index.
    if (formato == QImage::Format_Indexed8) {
        QList<QRgb> tabla;
        for (int i = 0; i < 256; ++i) tabla.push_back(qRgb(i, i, i));
        imagen.setColorTable(tabla);
    }
    // Entry 0 is black and entry 1 white, which is what the 0 or 1 given to setPixel below
    // selects.
    if (formato == QImage::Format_Mono) imagen.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < g.alto; ++y) {
        for (int x = 0; x < g.ancho; ++x) {
            const std::uint8_t v = g.En(x, y);
            // 257 is 65535 / 255, so the full range is covered exactly: 0 stays 0, 128 becomes
            // 32896 and 255 becomes 65535.
            if (formato == QImage::Format_Grayscale16)
                reinterpret_cast<quint16*>(imagen.scanLine(y))[x] = static_cast<quint16>(v * 257);
            else if (formato == QImage::Format_Indexed8 || formato == QImage::Format_Grayscale8)
                imagen.scanLine(y)[x] = v;
            else if (formato == QImage::Format_Mono)
                imagen.setPixel(x, y, v >= 128 ? 1 : 0);
            else
                imagen.setPixel(x, y, qRgb(v, v, v));
        }
    }
    return imagen;
}

// Returns an empty vector when Qt cannot write the image, so a caller has to take empty bytes as a
// failure.
Bytes Escribir(const QImage& imagen, const char* formato, int compresion = -1) {
    QByteArray datos;
    QBuffer buffer(&datos);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter escritor(&buffer, formato);
    // For PNG Qt takes the quality as the inverse of compression: keep its default.
    if (std::string_view(formato) != "png") escritor.setQuality(100);
    // A negative value leaves the writer's own default; 0 is passed on as a real setting.
    if (compresion >= 0) escritor.setCompression(compresion);
    if (!escritor.write(imagen)) return {};
    return Bytes(datos.begin(), datos.end());
}

int Signo(std::uint8_t v) { return v < 128 ? 1 : -1; }

// Bottom row first, as GeneradorBmp takes them.
Pixeles Filas(const Gris& g) {
    Pixeles px;
    // Walks from the last row to the first: in a picture 4 wide and 3 high the copied rows start
    // at bytes 8, 4 and 0.
    for (int y = g.alto - 1; y >= 0; --y)
        px.emplace_back(g.pixeles.begin() + static_cast<std::ptrdiff_t>(y) * g.ancho,
                        g.pixeles.begin() + static_cast<std::ptrdiff_t>(y + 1) * g.ancho);
    return px;
}

// Rows of 16, 24 or 32 bits, bottom-up unless `descendente`.
Bytes FilasDirectas(const Gris& g, int bits, bool descendente) {
    const std::size_t paso = BytesFila(g.ancho, bits);
    // The buffer starts as zeros, so whatever the loops don't write, such as the fourth byte of a
    // 32-bit pixel or the end of a row, stays 0.
    Bytes datos(paso * static_cast<std::size_t>(g.alto));
    for (int y = 0; y < g.alto; ++y) {
        const int filaFichero = descendente ? y : g.alto - 1 - y;
        std::uint8_t* f = &datos[static_cast<std::size_t>(filaFichero) * paso];
        for (int x = 0; x < g.ancho; ++x) {
            const std::uint8_t v = g.En(x, y);
            if (bits == 16) {
                // Keeps the top five bits and repeats them in the three fields: 200 gives 25,
                // stored as 0x6739. Greys 200 to 207 therefore become the same pixel.
                const auto q = static_cast<std::uint16_t>(v >> 3);
                EscribirU16(f + 2 * x, static_cast<std::uint16_t>(q << 10 | q << 5 | q));
            } else {
                const int n = bits / 8;
                f[n * x] = f[n * x + 1] = f[n * x + 2] = v;
            }
        }
    }
    return datos;
}

// LZW codes of 9 bits, least significant bit first, in sub-blocks of 255 bytes.
class CodigosGif {
public:
    // At most 7 bits wait between calls, so 16 is the most ever held. Code 256 first emits 0x00
    // and leaves one bit set; code 5 then makes 5 << 1 | 1 = 11 and emits 0x0B.
    void Poner(unsigned codigo) {
        acumulado_ |= codigo << bits_;
        bits_ += 9;
        while (bits_ >= 8) {
            bytes_.push_back(static_cast<std::uint8_t>(acumulado_));
            acumulado_ >>= 8;
            bits_ -= 8;
        }
    }
    // Call once, after the last code: the waiting bits are padded with zeros into a final byte and
    // are not cleared. 600 bytes would go out as sub-blocks of 255, 255 and 90, then the zero
    // length that ends the data.
    void Terminar(Bytes& destino) {
        if (bits_ > 0) bytes_.push_back(static_cast<std::uint8_t>(acumulado_));
        for (std::size_t i = 0; i < bytes_.size(); i += 255) {
            const std::size_t n = std::min<std::size_t>(255, bytes_.size() - i);
            destino.push_back(static_cast<std::uint8_t>(n));
            destino.insert(destino.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(i),
                           bytes_.begin() + static_cast<std::ptrdiff_t>(i + n));
        }
        destino.push_back(0);
    }

private:
    Bytes bytes_;
    unsigned acumulado_ = 0;
    int bits_ = 0;
};

void U16(Bytes& b, int v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace

Bytes ConQt(const Gris& g, const char* formato, int formatoQImage, int compresion) {
    return Escribir(AQImage(g, static_cast<QImage::Format>(formatoQImage)), formato, compresion);
}

Bytes PngColor(const Gris& g) {
    QImage imagen(g.ancho, g.alto, QImage::Format_RGB32);
    for (int y = 0; y < g.alto; ++y)
        for (int x = 0; x < g.ancho; ++x) {
            // The channels fit a byte only for greys from 10 to 245; qRgb keeps just the low 8
            // bits of each, so values outside that range wrap round.
            const int v = g.En(x, y), s = Signo(g.En(x, y));
            imagen.setPixel(x, y, qRgb(v + 10 * s, v, v - 10 * s));
        }
    return Escribir(imagen, "png");
}

Gris GrisDeColor(const Gris& g) {
    // The shift of 1.85 rounds to 2: 100 gives 101.85, so 102, and 200 gives 198.15, so 198.
    return Transformada(g,
                        [](std::uint8_t v) { return static_cast<std::uint8_t>(v + 2 * Signo(v)); });
}

Bytes PngTransparente(const Gris& g, std::uint8_t fondo) {
    QImage imagen(g.ancho, g.alto, QImage::Format_ARGB32);
    for (int y = 0; y < g.alto; ++y)
        for (int x = 0; x < g.ancho; ++x) {
            const int v = g.En(x, y);
            imagen.setPixel(x, y, v == fondo ? qRgba(0, 0, 0, 0) : qRgba(v, v, v, 255));
        }
    return Escribir(imagen, "png");
}

Bytes Gif(const Gris& g) {
    Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
    U16(b, g.ancho);
    U16(b, g.alto);
    b.insert(b.end(), {0xF7, 0, 0});  // global table of 256 entries
    for (int i = 0; i < 256; ++i) b.insert(b.end(), 3, static_cast<std::uint8_t>(i));
    b.push_back(0x2C);
    U16(b, 0);
    U16(b, 0);
    U16(b, g.ancho);
    U16(b, g.alto);
    b.push_back(0);
    b.push_back(8);  // minimum code size
    // These two codes follow from the minimum code size of 8: the first 256 codes are the pixel
    // values themselves, and codes start at 9 bits.
    constexpr unsigned kLimpiar = 256, kFin = 257;
    CodigosGif codigos;
    // A clear code before the table would need 10-bit codes.
    for (std::size_t i = 0; i < g.pixeles.size(); ++i) {
        // A decoder adds a table entry for each code after the first one that follows a clear. 250
        // pixels add 249 entries, 258 to 506, which stays below the 512 where codes grow wider.
        if (i % 250 == 0) codigos.Poner(kLimpiar);
        codigos.Poner(g.pixeles[i]);
    }
    codigos.Poner(kFin);
    codigos.Terminar(b);
    b.push_back(0x3B);
    return b;
}

Bytes Bmp(const Gris& g, int bits, bool descendente) {
    OpcionesBmp o;
    o.bits = bits;
    o.descendente = descendente;
    if (bits == 1) {
        o.paleta = {{0, 0, 0, 0}, {255, 255, 255, 0}};
        return GenerarBmp(o, Filas(Transformada(g, [](std::uint8_t v) { return v >= 128; })));
    }
    if (bits == 4) {
        o.paleta = PaletaGris(16);
        // Integer division takes 0 to 255 onto indexes 0 to 15; 187 and 200 both give 11.
        return GenerarBmp(o, Filas(Transformada(g, [](std::uint8_t v) { return v / 17; })));
    }
    o.datosPixeles = FilasDirectas(g, bits, descendente);
    // Ready-made row data carries no dimensions, so they have to be set here, unlike in the two
    // palette cases above.
    o.ancho = g.ancho;
    o.alto = g.alto;
    return GenerarBmp(o);
}

Bytes Bmp8Color(const Gris& g) {
    OpcionesBmp o;
    for (int v = 0; v < 256; ++v) {
        const int s = Signo(static_cast<std::uint8_t>(v));
        // BMP palette entries go blue, green, red, hence the minus side first. The table covers
        // all 256 values, so the ends need clamping: entry 0 would otherwise ask for a blue of
        // -10.
        o.paleta.push_back({static_cast<std::uint8_t>(std::clamp(v - 10 * s, 0, 255)),
                            static_cast<std::uint8_t>(v),
                            static_cast<std::uint8_t>(std::clamp(v + 10 * s, 0, 255)), 0});
    }
    return GenerarBmp(o, Filas(g));
}

Bytes Bmp8Gris(const Gris& g) { return BmpGris(Filas(g)); }

Gris DecodificadaPorQt(const Bytes& bytes) {
    // Bytes that Qt cannot decode give a null image, and the result is then a picture of 0 x 0
    // with no pixels.
    const QImage imagen = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()))
                              .convertToFormat(QImage::Format_Grayscale8);
    Gris g{imagen.width(), imagen.height(), {}};
    // Copied row by row because QImage aligns scan lines to 4 bytes; the padding must not reach
    // the pixels.
    for (int y = 0; y < g.alto; ++y)
        g.pixeles.insert(g.pixeles.end(), imagen.constScanLine(y),
                         imagen.constScanLine(y) + g.ancho);
    return g;
}

}  // namespace prueba
