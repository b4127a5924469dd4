/*
 * Copies the five analysis settings out of the settings record and back into it, checks them
 * against their ranges and describes them in one line.
 */
#include "settings/AjustesAnalisis.h"

#include <array>

#include "settings/COpciones.h"

AjustesAnalisis AjustesDe(const COpciones& o) {
    // Filled by position, so the order must match the fields of AjustesAnalisis; they share one
    // type, and a swap would still compile.
    return {o.margenUmbral, o.numVecinos, o.maxPuntos, o.umbralCurvInferior, o.umbralCurvSuperior};
}

// Works on a copy of the record, so the caller's own stays unchanged and every other option is
// kept.
COpciones ConAjustes(COpciones o, const AjustesAnalisis& a) {
    o.margenUmbral = a.margenUmbral;
    o.numVecinos = a.numVecinos;
    o.maxPuntos = a.maxPuntos;
    o.umbralCurvInferior = a.umbralCurvInferior;
    o.umbralCurvSuperior = a.umbralCurvSuperior;
    return o;
}

std::optional<std::string> AjusteFueraDeRango(const AjustesAnalisis& a) {
    struct Rango {
        std::int32_t valor, minimo, maximo;
        const char* nombre;
    };
    // The order decides which fault is named: with maxPuntos 1 and numVecinos 4 only the first is
    // reported. Both limits are allowed values, and each is repeated in its text, so the two
    // change together.
    const std::array<Rango, 5> rangos{{
        {a.maxPuntos, 2, 50, "Máximo nº ptos (2-50)"},
        {a.margenUmbral, 0, 255, "Margen umbraliz. (0-255)"},
        {a.numVecinos, 0, 3, "Nº vecinos (0-3)"},
        {a.umbralCurvInferior, 0, 100, "Umbral Curvatura Inferior (0-100)"},
        {a.umbralCurvSuperior, 0, 100, "Umbral Curvatura Superior (0-100)"},
    }};
    for (const Rango& r : rangos)
        if (r.valor < r.minimo || r.valor > r.maximo) return std::string(r.nombre);
    return std::nullopt;
}

std::string DescribirAjustes(const AjustesAnalisis& a) {
    return "umbrales " + std::to_string(a.umbralCurvInferior) + "/" +
           std::to_string(a.umbralCurvSuperior) + ", máx. " + std::to_string(a.maxPuntos) +
           " puntos, margen umbraliz. " + std::to_string(a.margenUmbral) + ", " +
           std::to_string(a.numVecinos) + " vecinos";
}
