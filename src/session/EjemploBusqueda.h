#pragma once
// The example of a search by image, loaded as the dialog's "..." button loads
// it: read once, then handed to the search as an immutable snapshot, so that
// loading another example while a search runs never touches the one it uses.

#include <memory>
#include <string>

#include "analysis/ResultadoAnalisis.h"
#include "formatos/CargaImagen.h"
#include "settings/Mensaje.h"

class CAnalisis;
struct OpcionesBusqueda;

struct EjemploCargado {
    AnalysisResult codigo = kAnalisisCorrecto;  // the load's result
    std::shared_ptr<const CAnalisis> analisis;  // nullptr unless codigo is 0
    int ancho = 0;
    int alto = 0;
};

// Loads the picture file at `fichero` (formatos/CargaImagen.h: any supported format;
// an 8-bit colour BMP is converted only when `carga` says so). The search analyses a
// copy of it.
EjemploCargado CargarEjemplo(const std::string& fichero, const OpcionesCarga& carga = {});

// The load failure's message: the code's text with the stop icon.
Mensaje MensajeDeCarga(AnalysisResult codigo);

// The example, its path and its size written into the search options.
// REQUIRES: ejemplo.codigo == 0.
void UsarEjemplo(const EjemploCargado& ejemplo, const std::string& fichero, OpcionesBusqueda* o);
