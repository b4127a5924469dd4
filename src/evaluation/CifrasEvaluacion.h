#pragma once
// The figures of an evaluation: what each query gave, and their summary over a
// class or over every image. A query refused at registration was never
// searched: it counts 0 in every measure and has no time.

#include <map>
#include <optional>
#include <vector>

#include "evaluation/MedidasRecuperacion.h"

// Precision is measured over the first five of each ranking.
inline constexpr int kPrimerosPrecision = 5;
// The precision curve of a chart: at k = 1 .. kPrecisionHasta.
inline constexpr int kPrecisionHasta = 10;

struct ConsultaEvaluada {
    int clase = 0;
    std::optional<int> rechazo;  // the registration's result code when refused
    double precision5 = 0;
    double ojoDeBuey = 0;
    double precisionMedia = 0;
    double milisegundos = 0;  // the search's time; 0 when refused
    // Precision at k = 1 .. kPrecisionHasta (index k - 1); zeros when refused.
    std::vector<double> precisionEnK = std::vector<double>(kPrecisionHasta, 0.0);
};

// A searched query: its measures from its ranking (OrdenConsulta.h).
// REQUIRES: tamanoClase >= 2, the query's class size, itself included.
ConsultaEvaluada EvaluarConsulta(int clase, int tamanoClase, const Relevancias& orden,
                                 double milisegundos);
// A query whose image was refused at registration with `codigo`.
ConsultaEvaluada ConsultaRechazada(int clase, int codigo);

struct Cifras {
    int imagenes = 0;
    int rechazadas = 0;
    std::map<int, int> rechazosPorCodigo;  // result code -> images refused with it
    // Means over every image, refused ones included.
    double precision5 = 0;
    double ojoDeBuey = 0;
    double map = 0;  // mean average precision
    std::vector<double> precisionEnK = std::vector<double>(kPrecisionHasta, 0.0);
    // Over the searched images; nullopt when none was searched.
    std::optional<double> medianaMs;
    std::optional<double> p95Ms;
};

// The summary of these queries.
Cifras Resumir(const std::vector<ConsultaEvaluada>& consultas);

// One summary per class, 0 to numClases - 1, each of that class's queries.
std::vector<Cifras> CifrasPorClase(const std::vector<ConsultaEvaluada>& consultas, int numClases);
