#pragma once
// Every format but the 8-bit BMP, decoded by Qt's image reader (PNG, BMP and GIF
// built in; JPEG, TIFF and WebP through Qt's image-format plugins) into the grey
// raster of ConversionGris.h. The first frame of an animation or the first page of
// a TIFF is the picture; an EXIF orientation is applied, as viewers show it.
//
// Needs no QGuiApplication and no display. Any thread may call it.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>

#include "analysis/RasterGris.h"
#include "analysis/ResultadoAnalisis.h"

struct Decodificada {
    AnalysisResult codigo =
        kAnalisisCorrecto;  // kBmpIlegible, kImagenDemasiadoGrande or kSinMemoria
    std::string detalle;    // why, in Spanish; empty on success
    RasterGris raster;
};

// Decodes `fichero` unless the picture it declares has more pixels than MaxMegapixeles
// (kImagenDemasiadoGrande) or would take more than `memoriaMaxima` bytes (MemoriaDecodificacion):
// that is refused with kSinMemoria before any pixel is decoded, and so is a picture that declares
// no size and outgrows the limit while it is decoded.
Decodificada DecodificarConQt(std::span<const std::uint8_t> fichero, std::int64_t memoriaMaxima);

// Drops Qt's own diagnostics (English warnings of the decoders about damaged files)
// for the rest of the process: for a front end that says what failed in its own
// words and uses Qt for nothing else.
void CallarAvisosQt();

// Builds Qt's shared decoding state (the plugin list, each format's handler
// and its logging category) on the calling thread, by decoding a tiny picture
// of each format. Qt builds it lazily on first use, and when several threads
// decoded their first pictures at once (evaluar's lanes, imagen anadir -j) the
// heap was now and then left corrupted, to abort the process at its exit.
// Called before threads decode; only the first call in a process does the work.
// It also turns off Qt's logging of the decoders (the categories qt.gui.imageio
// and qt.imageformats), whose English warnings would stand beside our own message.
void PrepararDecodificadores();

// The bytes decoding and analysing the picture take at once, told from its header:
// the file, the decoded picture, its converted copy, the grey raster, the bitmap
// block and the analysis' two byte-per-pixel buffers. nullopt when the header tells
// no size (unknown format, damaged header).
std::optional<std::int64_t> MemoriaDecodificacion(std::span<const std::uint8_t> fichero);
// The same read from an open regular file of `longitud` bytes, from its current
// position; only as much as the header needs is read.
std::optional<std::int64_t> MemoriaDecodificacion(std::FILE* fichero, std::int64_t longitud);
