#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

#include "analysis/ColorPaleta.h"
#include "analysis/Limpieza.h"

// A device-independent bitmap held exactly as a BMP file lays it out: file header,
// 40-byte information header, palette at offset 54 and bottom-up pixel rows, in one
// zero-filled block. Rows are addressed by their position in the block: row 0 is the
// first row stored. Every accessor is safe on an empty image. An image is used by one
// thread at a time (even its const members keep counts between calls).
//
// Drawing belongs to the front ends: the block is a complete BMP file (Bloque), or a
// drawer walks Fila(y) with the palette.
class CImagen {
public:
    // Receives the text of the out-of-memory notice ("Insuficiente memoria para el DIB").
    using AvisoMemoria = void (*)(const char* texto);

    CImagen() = default;

    // Installs the process-wide notice shown when a block cannot be allocated; nullptr
    // restores the default, which writes the text to stderr. Returns the previous one.
    static AvisoMemoria FijarAvisoMemoria(AvisoMemoria aviso);

    // Releases the block; the image becomes empty (size 0, bit count 0).
    void Vaciar();

    // Reads a whole BMP file and brings it into the layout above: other information
    // header sizes, short palettes, RLE8/RLE4 data and top-down rows are converted; a
    // file already in that layout is kept byte for byte. 16-, 24- and 32-bit files load
    // as they are (without a palette). Returns false, leaving the image empty, for a
    // short read or anything that is not a readable BMP whose pixels lie inside it.
    bool Leer(std::FILE* fichero);
    bool Leer(std::span<const std::uint8_t> fichero);

    // A new 1-bit image, every pixel 0 (black); palette black, white. False (image
    // empty) for a size that is not positive, a block over 2 GiB, or no memory.
    bool Crear(std::int32_t ancho, std::int32_t alto);

    // A new 8-bit image with the identity grey palette holding `pixeles`, alto rows of
    // ancho grey values top row first, stored bottom-up as an ordinary BMP file stores
    // that picture: the same block an 8-bit grey BMP of those pixels is read into. False
    // (image empty) for a size that is not positive, pixels missing, a block over 2 GiB,
    // or no memory.
    bool CrearGris(std::int32_t ancho, std::int32_t alto, std::span<const std::uint8_t> pixeles);

    // Writes the whole block. False when the image is empty or the write fails.
    bool Escribir(std::FILE* fichero) const;

    // Pixel access through the palette. REQUIRES: 0 <= x < Ancho(), 0 <= y < Alto().
    // Depths other than 1, 4 and 8 bits leave the outputs (and the pixels) untouched.
    // Writing stores the colour's blue byte as the index (1 bit: set when non-zero;
    // 4 bits: the high half of blue for an even x, the low half for an odd x).
    bool LeerPixel(std::int32_t x, std::int32_t y, ColorPaleta& color, std::int32_t& indice) const;
    bool EscribirPixel(std::int32_t x, std::int32_t y, const ColorPaleta& color);

    // --- Grey-level operations. They act on 8-bit images only; on other depths they
    // change nothing (EsGris256 and Umbralizar then return false). Each one gives the
    // result of applying its rule to every pixel through the palette.

    // True when the image has 8 bits per pixel and every palette colour in use is grey.
    bool EsGris256() const;
    // Rewrites the palette as the identity grey ramp and re-indexes the pixels so that
    // each keeps its grey value (the blue byte of its old colour).
    void NormalizarPaleta();
    // Stretches the grey values in use onto 0..255. Always true.
    bool Contraste();
    // Pixels further than `margen` from the most frequent grey value become white, the
    // others black. False (nothing changed) when that value covers under half the pixels.
    bool Umbralizar(std::int32_t margen);
    // True when at most Ancho() + Alto() border pixels are white.
    bool FondoNegro();
    // Grey 0 becomes white (255), every other grey value black (0).
    void Invertir();
    // Erases white pixels with at most numVecinos white neighbours and thickens thin
    // joints, pass after pass, until a pass erases nothing or brings back a picture
    // already seen at the end of a pass. Always true.
    bool Limpiar(std::int32_t numVecinos);
    // White pixels (grey 255) among the eight neighbours of (x, y); outside counts black.
    std::int32_t ContarVecinos(std::int32_t x, std::int32_t y) const;

    // --- Read access.
    bool EstaVacia() const { return bloque_.empty(); }
    std::int32_t Ancho() const;
    std::int32_t Alto() const;
    std::int32_t BitsPorPixel() const { return bitsPorPixel_; }
    // Palette entries: 2, 16 or 256 for 1, 4, 8 bits; 0 for other depths or when empty.
    std::int32_t Colores() const { return colores_; }
    ColorPaleta Paleta(std::int32_t i) const;  // REQUIRES: 0 <= i < Colores()
    std::ptrdiff_t BytesPorFila() const;
    // The whole block: a complete BMP file.
    std::span<const std::uint8_t> Bloque() const { return bloque_; }
    // Row y of the pixel data. REQUIRES: 0 <= y < Alto(). Writes through the mutable
    // row are for right after the call, before any other member is called.
    const std::uint8_t* Fila(std::int32_t y) const;
    std::uint8_t* Fila(std::int32_t y);
    // Grey-level counters of the last operation that built them (Contraste, Umbralizar).
    const std::array<std::int64_t, 256>& Histograma() const { return histograma_; }

private:
    bool Reservar(std::size_t tamano);
    // An empty image of the layout above with its headers written and every palette
    // entry and pixel 0; false (image empty) as Crear says.
    bool NuevoBloque(std::int32_t ancho, std::int32_t alto, std::int32_t bits);
    // Brings the file bytes in the block into the one layout; empties the image on failure.
    bool AdoptarFichero();
    void FijarPunteros();
    bool EsGris8Bits() const { return bitsPorPixel_ == 8 && colores_ == 256; }
    // How many pixels hold each index; kept between operations that only remap indexes.
    const std::array<std::int64_t, 256>& ContarIndices() const;
    void ConstruirHistograma();
    std::array<std::uint8_t, 256> GrisPorIndice() const;
    RejillaByN Rejilla() const;
    TablaBlancos Blancos() const;
    void AplicarTabla(const std::array<std::uint8_t, 256>& nuevoIndice);

    std::vector<std::uint8_t> bloque_;
    std::int32_t bitsPorPixel_ = 0;
    std::int32_t colores_ = 0;
    std::array<std::int64_t, 256> histograma_{};
    std::size_t desplazamientoPixeles_ = 0;
    mutable std::array<std::int64_t, 256> cuentaIndices_{};
    mutable bool cuentaValida_ = false;
};
