#pragma once

#include <cstdint>
#include <string>

// The input of one analysis. Only the value 1 switches a view on.
struct ParametrosAnalisis {
    std::int32_t ancho = 0;  // as Cargar reported it
    std::int32_t alto = 0;
    float sigma = 0;            // scale of the contour smoothing
    std::string nombreFichero;  // file name without folder, ending in a 4-character extension
    std::int32_t margenUmbral = 0;
    std::int32_t numVecinos = 0;
    std::int32_t maxPuntos = 0;
    std::int32_t umbralCurvInferior = 0;  // percent of pi
    std::int32_t umbralCurvSuperior = 0;  // percent of pi
    std::int32_t guardarContrastada = 0;  // view v2
    std::int32_t guardarUmbralizada = 0;  // view v3
    std::int32_t guardarContorno = 0;     // view v4
    std::int32_t guardarGrafica = 0;      // view v5
    std::string dirVistas;
};
