#pragma once
// What `trazalia-cli evaluar` prints: per sigma, the figures of each class and
// of every image, and the images refused at registration by result code; as
// a table for a reader, or the same figures as JSON or CSV for scripts.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "evaluation/CEvaluacion.h"

struct ConjuntoEvaluacion;

// One block per sigma: a title line, the table of the classes with a last row
// "Total", and the refused images grouped by code, as CLASE/FICHERO.
std::string TablaEvaluacion(const std::vector<InformeSigma>& informes,
                            const ConjuntoEvaluacion& conjunto);

// {"opciones": {...}, "sigmas": [{"sigma", "imagenes", "clases": [...],
// "total": {...}, "rechazadas": [...]}]}: the measures as fractions of 1,
// the times in milliseconds (null when no query ran).
nlohmann::ordered_json JsonEvaluacion(const std::vector<InformeSigma>& informes,
                                      const ConjuntoEvaluacion& conjunto,
                                      const nlohmann::ordered_json& opciones);

// One summary's figures: imagenes, rechazadas, rechazos, p5, ojoDeBuey, map,
// medianaMs, p95Ms.
nlohmann::ordered_json JsonCifras(const Cifras& c);

// A header line, then one line per class and sigma and a total line per sigma
// (with an empty "clase"): sigma, clase, imagenes, rechazadas, rechazos
// ("CODIGO:CANTIDAD" pairs joined by ";"), p5, ojo_de_buey, map, mediana_ms,
// p95_ms.
std::string CsvEvaluacion(const std::vector<InformeSigma>& informes,
                          const ConjuntoEvaluacion& conjunto);
