#pragma once
// A picture file of any supported format loaded into an analysis. An 8-bit BMP is
// read by the analysis itself, under exactly its old rules (grey palette test
// included), because the stored points of existing collections depend on them; every
// other picture (PNG, JPEG, TIFF, GIF, WebP, BMP of 1, 4, 16, 24 or 32 bits) is
// decoded and converted to grey (ConversionGris.h) and then analysed as the 8-bit grey
// BMP of those pixels would be. The format is told from the file's bytes, not from
// its name.
//
// Any thread may call these functions; one CAnalisis is used by one thread at a time.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "analysis/ResultadoAnalisis.h"

class CAnalisis;
class CImagen;

inline constexpr std::int64_t kMemoriaCargaPorDefecto = std::int64_t{1} << 30;

struct OpcionesCarga {
    // Turns an 8-bit BMP whose palette colours in use are not all grey into grey by
    // luminance, instead of leaving Analizar to refuse it with kNoEsGris256.
    bool convertirColor = false;
    // The most one decoded picture may take (DecodificadorQt.h); an 8-bit BMP is read
    // as before, bounded by the bitmap's own 2 GiB limit.
    std::int64_t memoriaMaxima = kMemoriaCargaPorDefecto;
};

// Loads the file at `ruta` as CAnalisis::Cargar does a BMP. Returns 0,
// kFicheroNoSeAbre (no regular file, or it cannot be opened), kBmpIlegible (no
// readable picture) or kSinMemoria (the picture would not fit). Both texts get the
// width and height, or "0". `detalle`, when given, receives why a decoder refused the
// file or why it did not fit, in Spanish (empty otherwise).
AnalysisResult CargarImagen(CAnalisis& analisis, const std::string& ruta,
                            const OpcionesCarga& opciones, std::string& textoAncho,
                            std::string& textoAlto, std::string* detalle = nullptr);
// The same for a file already in memory (never kFicheroNoSeAbre).
AnalysisResult CargarImagen(CAnalisis& analisis, std::span<const std::uint8_t> fichero,
                            const OpcionesCarga& opciones, std::string& textoAncho,
                            std::string& textoAlto, std::string* detalle = nullptr);

// The picture as the browser shows it: an 8-bit BMP as its file holds it, palette
// included; any other picture as the grey bitmap the analysis starts from. False,
// with `imagen` empty, when the file cannot be read as a picture.
bool LeerImagen(const std::string& ruta, CImagen& imagen);

// The bytes loading and analysing the file take at once, told from its header before
// anything is decoded (analysis/MemoriaAnalisis.h for an 8-bit BMP). nullopt when the
// header tells no size or the file cannot be opened: loading it then says why.
std::optional<std::int64_t> MemoriaImagen(const std::string& ruta);

// True for the bytes of a BMP file with 8 bits per pixel: the analysis reads those.
bool EsBmp8Bits(std::span<const std::uint8_t> fichero);
