/*
 * Turns the ranking of one query into measures, then averages them over a set of queries; the
 * per-class summaries reuse the same averaging on each class's share. Refused queries take part
 * with their measures at zero, so they lower the means, while the percentiles use only the times
 * of the searched ones.
 */
#include "evaluation/CifrasEvaluacion.h"

#include "evaluation/Percentil.h"

namespace {

// The pointer to member lets one loop serve the three scalar measures. The empty check avoids 0/0,
// so a class without queries gives 0 and not NaN.
double Media(const std::vector<ConsultaEvaluada>& consultas, double ConsultaEvaluada::*medida) {
    if (consultas.empty()) return 0;
    double suma = 0;
    for (const auto& c : consultas) suma += c.*medida;
    return suma / static_cast<double>(consultas.size());
}

}  // namespace

ConsultaEvaluada EvaluarConsulta(int clase, int tamanoClase, const Relevancias& orden,
                                 double milisegundos) {
    ConsultaEvaluada c;
    c.clase = clase;
    c.precision5 = PrecisionEn(orden, kPrimerosPrecision);
    c.ojoDeBuey = OjoDeBuey(orden, tamanoClase);
    c.precisionMedia = PrecisionMedia(orden);
    for (int k = 1; k <= kPrecisionHasta; ++k) c.precisionEnK[k - 1] = PrecisionEn(orden, k);
    c.milisegundos = milisegundos;
    return c;
}

ConsultaEvaluada ConsultaRechazada(int clase, int codigo) {
    ConsultaEvaluada c;
    c.clase = clase;
    c.rechazo = codigo;
    return c;
}

Cifras Resumir(const std::vector<ConsultaEvaluada>& consultas) {
    Cifras cifras;
    cifras.imagenes = static_cast<int>(consultas.size());
    cifras.precision5 = Media(consultas, &ConsultaEvaluada::precision5);
    cifras.ojoDeBuey = Media(consultas, &ConsultaEvaluada::ojoDeBuey);
    cifras.map = Media(consultas, &ConsultaEvaluada::precisionMedia);
    // Each term is divided before it is added: with four queries, a precision of 0.8 adds 0.2.
    // With no queries the body does not run and the zeros stay.
    for (const auto& c : consultas)
        for (int k = 0; k < kPrecisionHasta; ++k)
            cifras.precisionEnK[k] += c.precisionEnK[k] / static_cast<double>(consultas.size());
    std::vector<double> tiempos;
    for (const auto& c : consultas) {
        if (c.rechazo) ++cifras.rechazosPorCodigo[*c.rechazo];
        if (!c.rechazo) tiempos.push_back(c.milisegundos);
    }
    cifras.rechazadas = cifras.imagenes - static_cast<int>(tiempos.size());
    cifras.medianaMs = Percentil(tiempos, 0.5);
    cifras.p95Ms = Percentil(tiempos, 0.95);
    return cifras;
}

std::vector<Cifras> CifrasPorClase(const std::vector<ConsultaEvaluada>& consultas, int numClases) {
    std::vector<std::vector<ConsultaEvaluada>> porClase(numClases);
    // at() throws std::out_of_range for a class outside the vector. A class without queries still
    // gets a summary, which keeps position and class number equal.
    for (const auto& c : consultas) porClase.at(c.clase).push_back(c);
    std::vector<Cifras> cifras;
    for (const auto& clase : porClase) cifras.push_back(Resumir(clase));
    return cifras;
}
