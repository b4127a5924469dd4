#pragma once
// The analysis half of a registration: load one BMP file and run the
// analysis pipeline on it with the group's sigma and the settings' options
// and view flags. No database is touched, so several files may be analysed
// at once on different threads.

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/PuntoCaracteristico.h"
#include "formatos/CargaImagen.h"

class COpciones;

// What the rows of a registered image are written from.
struct DescripcionImagen {
    int codigo = 0;  // 0, or the failing AnalysisResult of Cargar or Analizar
    int numPuntos = 0;
    int longitud = 0;
    std::vector<PuntoCaracteristico> puntos;  // in contour order: Orden = position + 1
};

// The sigma an image of a group is analysed with: the group's Sigma as shown
// with two decimals, read back in single precision (2.456 gives 2.46f).
float SigmaDeAnalisis(double sigmaGrupo);

// Loads (formatos/CargaImagen.h: any supported format, an 8-bit colour BMP converted
// when the settings say so, no picture decoded that would take more than
// `memoriaMaxima` bytes) and analyses the file at `ruta`. When views are written into the
// default views folder, it is created first (settings/CarpetaVistas.h). After
// a failed analysis the view bitmaps the pipeline may have written are removed. A file that
// vanished or changed since it was chosen is an ordinary load failure.
DescripcionImagen AnalizarFichero(const std::string& ruta, float sigma, const COpciones& opciones,
                                  std::int64_t memoriaMaxima = kMemoriaCargaPorDefecto);

// True when the settings ask the registration to write any view bitmap.
bool EscribeVistas(const COpciones& opciones);
