#pragma once
// The sample collection Trazalia makes itself: silhouettes drawn in families
// (six-pointed stars, crosses, L shapes, arrows, T shapes, triangles) whose members differ
// in proportions, rotation, scale and grey levels, so that a search by any
// member finds its relatives. Each is an 8-bit grey BMP, one dark object on a
// homogeneous light background. Analysed at sigma 2, each corner of a shape
// gives one characteristic point.

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kFamiliasMuestras = 6;

// The kind of file the samples are written as: the 8-bit grey BMP, or an 8-bit grey
// PNG or JPEG (quality 100, not lossless) of the same picture.
enum class FormatoMuestras { Bmp, Png, Jpeg };

// Writes an 8-bit BMP with the identity grey palette. `pixeles` holds alto
// rows of ancho grey values, row 0 first (it becomes the file's first row).
// Returns false when the file cannot be written.
bool EscribirBmpGris(const std::string& ruta, int ancho, int alto,
                     const std::vector<std::uint8_t>& pixeles);
// The same picture as EscribirBmpGris shows, in `formato`.
bool EscribirMuestra(const std::string& ruta, int ancho, int alto,
                     const std::vector<std::uint8_t>& pixeles, FormatoMuestras formato);

// The grey values of sample number `numero` (0-based) drawn on a lado x lado
// square. Sample i belongs to family i mod kFamiliasMuestras; equal numbers
// give equal pictures.
std::vector<std::uint8_t> DibujarMuestra(int numero, int lado);

// The file name of sample `numero` among `cantidad`: family name and member
// number and the format's extension, e.g. "estrella_03.bmp" or "estrella_03.png".
std::string NombreMuestra(int numero, int cantidad, FormatoMuestras formato = FormatoMuestras::Bmp);

// Writes samples 0 .. cantidad - 1 into `carpeta` (which must exist) and
// returns their full paths in that order; empty when a file cannot be written.
std::vector<std::string> GenerarMuestras(const std::string& carpeta, int cantidad, int lado,
                                         FormatoMuestras formato = FormatoMuestras::Bmp);
