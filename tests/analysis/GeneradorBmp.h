#pragma once

// Builds BMP files in memory for the analysis tests.

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "analysis/BytesLE.h"
#include "analysis/ColorPaleta.h"

namespace prueba {

// pixeles[y][x] is the palette index of pixel x of row y, row 0 being the bottom row
// (the first row of an ordinary bottom-up file).
using Pixeles = std::vector<std::vector<std::uint8_t>>;

struct OpcionesBmp {
    std::int32_t bits = 8;
    std::uint32_t tamCabecera = 40;
    std::vector<ColorPaleta> paleta;  // entries written to the file
    std::uint32_t coloresUsados = 0;
    bool descendente = false;  // rows written top row first, height negative
    std::uint32_t compresion = 0;
    // Pixel data written as given instead of packed rows (RLE streams, short data).
    std::optional<std::vector<std::uint8_t>> datosPixeles;
    std::int32_t ancho = 0;  // only needed with datosPixeles
    std::int32_t alto = 0;   // likewise
};

inline std::vector<ColorPaleta> PaletaGris(int entradas = 256) {
    std::vector<ColorPaleta> p;
    for (int i = 0; i < entradas; ++i) {
        const auto g = static_cast<std::uint8_t>(i * 255 / (entradas > 1 ? entradas - 1 : 1));
        p.push_back({g, g, g, 0});
    }
    return p;
}

inline std::size_t BytesFila(std::int32_t ancho, std::int32_t bits) {
    return (static_cast<std::size_t>(ancho) * bits + 31) / 32 * 4;
}

inline std::vector<std::uint8_t> EmpaquetarFilas(const Pixeles& px, std::int32_t bits,
                                                 bool descendente) {
    const auto ancho = static_cast<std::int32_t>(px.empty() ? 0 : px[0].size());
    const std::size_t paso = BytesFila(ancho, bits);
    std::vector<std::uint8_t> datos(paso * px.size());
    for (std::size_t y = 0; y < px.size(); ++y) {
        std::uint8_t* fila = &datos[(descendente ? px.size() - 1 - y : y) * paso];
        for (std::int32_t x = 0; x < ancho; ++x) {
            const std::uint8_t v = px[y][x];
            if (bits == 8) fila[x] = v;
            if (bits == 4) fila[x / 2] |= x % 2 == 0 ? v << 4 : v & 0x0F;
            if (bits == 1 && v) fila[x / 8] |= 0x80 >> (x % 8);
        }
    }
    return datos;
}

inline std::vector<std::uint8_t> GenerarBmp(const OpcionesBmp& o, const Pixeles& px = {}) {
    const std::int32_t ancho = o.datosPixeles ? o.ancho : static_cast<std::int32_t>(px[0].size());
    const std::int32_t alto = o.datosPixeles ? o.alto : static_cast<std::int32_t>(px.size());
    const std::vector<std::uint8_t> datos =
        o.datosPixeles ? *o.datosPixeles : EmpaquetarFilas(px, o.bits, o.descendente);
    const std::size_t inicioPixeles = 14 + o.tamCabecera + 4 * o.paleta.size();
    std::vector<std::uint8_t> f(inicioPixeles + datos.size());
    f[0] = 'B';
    f[1] = 'M';
    EscribirU32(&f[2], static_cast<std::uint32_t>(f.size()));
    EscribirU32(&f[10], static_cast<std::uint32_t>(inicioPixeles));
    EscribirU32(&f[14], o.tamCabecera);
    EscribirI32(&f[18], ancho);
    EscribirI32(&f[22], o.descendente ? -alto : alto);
    EscribirU16(&f[26], 1);
    EscribirU16(&f[28], static_cast<std::uint16_t>(o.bits));
    EscribirU32(&f[30], o.compresion);
    EscribirU32(&f[34], static_cast<std::uint32_t>(datos.size()));
    EscribirU32(&f[46], o.coloresUsados);
    for (std::size_t i = 0; i < o.paleta.size(); ++i) {
        const ColorPaleta& c = o.paleta[i];
        std::uint8_t* e = &f[14 + o.tamCabecera + 4 * i];
        e[0] = c.azul;
        e[1] = c.verde;
        e[2] = c.rojo;
        e[3] = c.reservado;
    }
    if (!datos.empty()) std::memcpy(&f[inicioPixeles], datos.data(), datos.size());
    return f;
}

// An 8-bit grey file (identity palette) of the given picture.
inline std::vector<std::uint8_t> BmpGris(const Pixeles& px) {
    OpcionesBmp o;
    o.paleta = PaletaGris();
    return GenerarBmp(o, px);
}

// A w x h picture of one value.
inline Pixeles Uniforme(std::int32_t ancho, std::int32_t alto, std::uint8_t valor) {
    return Pixeles(alto, std::vector<std::uint8_t>(ancho, valor));
}

// Simple RLE8 encoding: runs of at most 255, an end of line after each row, end of bitmap.
inline std::vector<std::uint8_t> CodificarRle8(const Pixeles& px) {
    std::vector<std::uint8_t> s;
    for (const auto& fila : px) {
        for (std::size_t x = 0; x < fila.size();) {
            std::size_t n = 1;
            while (x + n < fila.size() && n < 255 && fila[x + n] == fila[x]) ++n;
            s.push_back(static_cast<std::uint8_t>(n));
            s.push_back(fila[x]);
            x += n;
        }
        s.insert(s.end(), {0, 0});
    }
    s.insert(s.end(), {0, 1});
    return s;
}

}  // namespace prueba
