#pragma once

#include <cstdint>

// The outcome of loading (Cargar) or analysing (Analizar) an image: 0 for success,
// 1..11 for the failures below, each with the message the calling dialog shows.
using AnalysisResult = std::int32_t;

enum ResultadoAnalisis : AnalysisResult {
    kAnalisisCorrecto = 0,
    kFicheroNoSeAbre = 1,           // Cargar: the file cannot be opened for reading
    kBmpIlegible = 2,               // Cargar: not a readable BMP (or picture of another format)
    kVistaNoEscrita = 3,            // a view file cannot be created or written
    kNoEsGris256 = 4,               // not 8-bit, or a palette colour in use is not grey
                                    // (every other format reaches Analizar as grey 8-bit)
    kSinFondoHomogeneo = 5,         // the commonest grey covers less than half the pixels
    kContornoVacio = 6,             // no closed contour
    kDemasiadosPuntos = 7,          // more curvature regions than maxPuntos
    kSinPuntosCaracteristicos = 8,  // no curvature region
    kUnSoloPunto = 9,               // exactly one characteristic point
    kSinMemoria = 10,               // memory for a view bitmap or a decoded picture
    kImagenDemasiadoGrande = 11,    // Cargar: more pixels than LimitePixeles.h allows
};

// The Spanish message of a failure; "" for 0 and for codes outside 1..11.
const char* MensajeAnalisis(AnalysisResult codigo);
