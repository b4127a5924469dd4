#pragma once
// A picture of an evaluation's figures, as a plain SVG document: on the left
// the precision at k = 1 .. kPrecisionHasta of each series (a sigma, or the
// default and the tuned settings), on the right the P@5 of each class, one
// bar per series.

#include <string>
#include <vector>

#include "evaluation/CifrasEvaluacion.h"

struct SerieGrafica {
    std::string nombre;
    Cifras total;
    std::vector<Cifras> porClase;  // in the order of the class names
};

std::string GraficaSvg(const std::string& titulo, const std::vector<SerieGrafica>& series,
                       const std::vector<std::string>& clases);
