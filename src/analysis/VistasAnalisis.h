#pragma once
// The diagnostic view bitmaps an analysis can leave in the views folder. Each writer
// writes its file whole under a temporary name in the same folder and renames it into
// place (replacing a file or a symlink of that name, never writing through it). It
// returns 0, kVistaNoEscrita when the file cannot be created or written (no temporary
// file is left then), or kSinMemoria when the bitmap cannot be allocated (nothing is
// touched). The 1-bit views are complete BMP files: 62-byte header part,
// palette black and white, pixel data at offset 62, row 0 first.

#include <cstdint>
#include <span>
#include <string>

#include "analysis/CCurvatura.h"
#include "analysis/CImagen.h"
#include "analysis/CListaPuntos.h"
#include "analysis/ResultadoAnalisis.h"

// Every view carries this mark in the BMP header's reserved bytes (offset 6,
// which readers ignore), so that a removal takes only the files Trazalia
// wrote, never a user's own file of that name.
inline constexpr char kMarcaVista[4] = {'T', 'r', 'z', 'V'};
// True when `ruta` is a regular file (not through a symlink) with the mark.
bool EsVistaDeTrazalia(const std::string& ruta);

// dirVistas + "/" + nombreFichero without its last four characters + sufijo.
std::string RutaVista(const std::string& dirVistas, const std::string& nombreFichero,
                      const char* sufijo);

// v2: the analysis image as it stands.
AnalysisResult VistaContrastada(const std::string& ruta, const CImagen& imagen);
// v3: white where the byte of the ancho x alto black-and-white buffer is not 0.
AnalysisResult VistaUmbralizada(const std::string& ruta, std::span<const std::uint8_t> buffer,
                                std::int32_t ancho, std::int32_t alto);
// v4: the contour samples white on black.
AnalysisResult VistaContorno(const std::string& ruta, const CListaPuntos& contorno,
                             std::int32_t ancho, std::int32_t alto);
// v5: the curvature graph, n x 201: row Redondear(kappa * 100 / pi + 100) per sample,
// rows between consecutive samples filled in the earlier column, and the thresholds as
// dotted lines on even columns.
AnalysisResult VistaGrafica(const std::string& ruta, const CCurvatura& curvatura);
