#include "formatos/ComprobacionPng.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QImage>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// Small PNGs made byte by byte, so that each file holds the one defect it is
// named after (every chunk with its right CRC), and the sound ones are also
// read by Qt, which shows that they are what libpng takes.

namespace {

using Bytes = std::vector<std::uint8_t>;

void Escribir32(Bytes& b, std::uint32_t v) {
    for (int desplazamiento = 24; desplazamiento >= 0; desplazamiento -= 8)
        b.push_back(static_cast<std::uint8_t>(v >> desplazamiento));
}

void Bloque(Bytes& png, const char* tipo, const Bytes& datos) {
    Escribir32(png, static_cast<std::uint32_t>(datos.size()));
    Bytes conTipo(tipo, tipo + 4);
    conTipo.insert(conTipo.end(), datos.begin(), datos.end());
    png.insert(png.end(), conTipo.begin(), conTipo.end());
    Escribir32(png, static_cast<std::uint32_t>(
                        crc32(0L, conTipo.data(), static_cast<uInt>(conTipo.size()))));
}

Bytes Zlib(const Bytes& crudo) {
    uLongf largo = compressBound(static_cast<uLong>(crudo.size()));
    Bytes z(largo);
    compress2(z.data(), &largo, crudo.data(), static_cast<uLong>(crudo.size()), 9);
    z.resize(largo);
    return z;
}

struct Png {
    std::uint32_t ancho = 0, alto = 0;
    std::uint8_t bits = 8, color = 0, entrelazado = 0;
    Bytes paleta;  // PLTE's data, written when not empty
    Bytes filas;   // the rows as filtered, each with its filter byte, before zlib
};

// The file with `idat` split into chunks of at most `porBloque` bytes, and
// `entre` (a whole chunk) written after the first of them when not empty.
Bytes Fichero(const Png& p, const Bytes& idat, std::size_t porBloque = 1 << 20,
              const Bytes& entre = {}) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    Escribir32(ihdr, p.ancho);
    Escribir32(ihdr, p.alto);
    ihdr.insert(ihdr.end(), {p.bits, p.color, 0, 0, p.entrelazado});
    Bloque(png, "IHDR", ihdr);
    if (!p.paleta.empty()) Bloque(png, "PLTE", p.paleta);
    for (std::size_t i = 0; i < idat.size(); i += porBloque) {
        Bloque(png, "IDAT",
               Bytes(idat.begin() + static_cast<std::ptrdiff_t>(i),
                     idat.begin() +
                         static_cast<std::ptrdiff_t>(std::min(idat.size(), i + porBloque))));
        if (i == 0) png.insert(png.end(), entre.begin(), entre.end());
    }
    Bloque(png, "IEND", {});
    return png;
}

Bytes Fichero(const Png& p) { return Fichero(p, Zlib(p.filas)); }

Png Imagen(std::uint32_t ancho, std::uint32_t alto, std::uint8_t bits, std::uint8_t color,
           Bytes filas, Bytes paleta = {}, std::uint8_t entrelazado = 0) {
    return {ancho, alto, bits, color, entrelazado, std::move(paleta), std::move(filas)};
}

// `n` rows of `bytes` pixel bytes each, every one with filter 0 (none).
// The pixel bytes are all below 5, so that rows counted wrongly are found
// by their length, not by a pixel read as an unknown filter.
Bytes Filas(int n, int bytes) {
    Bytes filas;
    for (int f = 0; f < n; ++f) {
        filas.push_back(0);
        for (int i = 0; i < bytes; ++i) filas.push_back(static_cast<std::uint8_t>((3 * f + i) % 5));
    }
    return filas;
}

Bytes Unidos(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes SinUltimo(Bytes b) {
    b.pop_back();
    return b;
}

Bytes Mitad(Bytes b) {
    b.resize(b.size() / 2);
    return b;
}

Bytes Grises(int entradas) {
    Bytes paleta;
    for (int i = 0; i < entradas; ++i)
        paleta.insert(paleta.end(), 3, static_cast<std::uint8_t>(i * 255 / (entradas - 1)));
    return paleta;
}

const Png kGris8 = Imagen(4, 3, 8, 0, Filas(3, 4));
// 3 x 3 with Adam7: of its seven passes only the 1st, 4th, 5th, 6th and 7th
// hold pixels, of 1 x 1, 1 x 1, 2 x 1, 1 x 2 and 3 x 1.
const Png kEntrelazada = Imagen(
    3, 3, 8, 0,
    Unidos(Unidos(Unidos(Filas(1, 1), Filas(1, 1)), Unidos(Filas(1, 2), Filas(2, 1))), Filas(1, 3)),
    {}, 1);

Png ConFilas(Png p, Bytes filas) {
    p.filas = std::move(filas);
    return p;
}

Png ConFiltro(Png p, std::size_t byte, std::uint8_t filtro) {
    p.filas[byte] = filtro;
    return p;
}

struct Caso {
    const char* nombre;
    Bytes fichero;
    const char* estructura;  // part of DefectoEstructuraPng's answer; nullptr: sound
    const char* datos;       // part of DefectoDatosPng's answer; nullptr: sound
};

void PrintTo(const Caso& caso, std::ostream* os) { *os << caso.nombre; }

const char* const kAcabaAntes = "acaban antes que las filas que declara";
const char* const kFiltro = "una fila de píxeles tiene un filtro que no existe";

const Caso kCasos[] = {
    // Sound files of every kind of row: all must pass, and Qt reads them.
    {"Gris8", Fichero(kGris8), nullptr, nullptr},
    {"Gris16", Fichero(Imagen(3, 2, 16, 0, Filas(2, 6))), nullptr, nullptr},
    {"Rgba16", Fichero(Imagen(2, 2, 16, 6, Filas(2, 16))), nullptr, nullptr},
    {"Paleta1Bit", Fichero(Imagen(10, 2, 1, 3, Filas(2, 2), Grises(2))), nullptr, nullptr},
    {"Paleta4Bit", Fichero(Imagen(3, 3, 4, 3, Filas(3, 2), Grises(16))), nullptr, nullptr},
    {"Entrelazada", Fichero(kEntrelazada), nullptr, nullptr},
    {"EntrelazadaEnBloquesDe3Bytes", Fichero(kEntrelazada, Zlib(kEntrelazada.filas), 3), nullptr,
     nullptr},
    // The pixel data: a stream cut short with its CRC recomputed, a sound
    // stream of too few rows, an unknown row filter, no zlib at all.
    {"IdatCortadoConSuCrc", Fichero(kGris8, Mitad(Zlib(kGris8.filas))), nullptr, kAcabaAntes},
    {"UnaFilaDeMenos", Fichero(ConFilas(kGris8, Filas(2, 4))), nullptr, kAcabaAntes},
    {"UnByteDeMenos", Fichero(ConFilas(kGris8, SinUltimo(kGris8.filas))), nullptr, kAcabaAntes},
    {"EntrelazadaConUnByteDeMenos", Fichero(ConFilas(kEntrelazada, SinUltimo(kEntrelazada.filas))),
     nullptr, kAcabaAntes},
    // The rows of the same picture without interlacing are fewer bytes.
    {"EntrelazadaConLasFilasSinEntrelazar", Fichero(ConFilas(kEntrelazada, Filas(3, 3))), nullptr,
     kAcabaAntes},
    {"FiltroDesconocido", Fichero(ConFiltro(kGris8, 5, 5)), nullptr, kFiltro},
    // The first row of the 7th pass, past the 6th's two rows.
    {"FiltroDesconocidoEnUnaPasada", Fichero(ConFiltro(kEntrelazada, 11, 9)), nullptr, kFiltro},
    {"Filtro4EsPaeth", Fichero(ConFiltro(kGris8, 5, 4)), nullptr, nullptr},
    {"NoEsZlib", Fichero(kGris8, Bytes(20, 0x5A)), nullptr, "no se pueden descomprimir"},
    // The chunks around the pixels.
    {"PaletaSinPlte", Fichero(Imagen(10, 2, 1, 3, Filas(2, 2))), "es de paleta y no tiene paleta",
     nullptr},
    {"ProfundidadQueNoExiste", Fichero(Imagen(4, 3, 3, 0, Filas(3, 2))),
     "un tipo de píxel que no existe", nullptr},
    {"IdatPartido",
     Fichero(kGris8, Zlib(kGris8.filas), 4,
             [] {
                 Bytes texto;
                 Bloque(texto, "tEXt", {'a', 0, 'b'});
                 return texto;
             }()),
     "están partidos por otros bloques", nullptr},
};

class ComprobacionPng : public testing::TestWithParam<Caso> {};

TEST_P(ComprobacionPng, DefectoDeCadaFicheroOSano) {
    const Caso& caso = GetParam();
    const auto estructura = DefectoEstructuraPng(caso.fichero);
    ASSERT_EQ(estructura.has_value(), caso.estructura != nullptr) << estructura.value_or("");
    if (estructura) {
        EXPECT_NE(estructura->find(caso.estructura), std::string::npos) << *estructura;
        return;  // the pixel data is only looked at in a sound structure
    }
    const auto datos = DefectoDatosPng(caso.fichero);
    ASSERT_EQ(datos.has_value(), caso.datos != nullptr) << datos.value_or("");
    if (datos) {
        EXPECT_NE(datos->find(caso.datos), std::string::npos) << *datos;
        return;
    }
    const QImage leida =
        QImage::fromData(caso.fichero.data(), static_cast<int>(caso.fichero.size()), "PNG");
    ASSERT_FALSE(leida.isNull());
    EXPECT_EQ(leida.size(), QSize(static_cast<int>(caso.fichero[19]),
                                  static_cast<int>(caso.fichero[23])));  // IHDR's low bytes
}

INSTANTIATE_TEST_SUITE_P(Casos, ComprobacionPng, testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(ComprobacionPngOtros, SoloMiraLosPng) {
    const Bytes bmp = {'B', 'M', 0, 0};
    EXPECT_FALSE(DefectoEstructuraPng(bmp));
    EXPECT_FALSE(DefectoDatosPng(bmp));
    EXPECT_FALSE(DefectoEstructuraPng({}));
}

}  // namespace
