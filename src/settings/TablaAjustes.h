#pragma once
// The user's numeric settings in one table: each one's name, range, default
// and the texts a user sees. COpciones takes its defaults from here,
// trazalia-cli its options and their ranges, the configuration its checks and
// their messages, and the tests their cases. A new setting is one row here
// (and its field in COpciones when the record holds it).
//
// The rows are in the order the configuration checks them. Every range
// includes both ends.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/COpciones.h"

struct Ajuste {
    std::string_view nombre;  // the field's name, also the dialog's objectName
    // The record's field; nullptr for the fuzzy margins, which the fuzzy SQL
    // server keeps in FAM.
    std::int32_t COpciones::*campo;
    std::int32_t minimo;
    std::int32_t maximo;
    std::int32_t defecto;
    std::string_view etiqueta;  // the configuration dialog's label
    std::string_view mensaje;   // the configuration's message out of range; "" for a check box
    std::string_view opcion;    // trazalia-cli's option, "" when it has none
    std::string_view ayuda;     // the option's help text
};

inline constexpr std::array<Ajuste, 15> kAjustes{{
    {"margenCurvatura", nullptr, 1, 100, 70, "Margen C&urvatura (1-100)",
     "Margen de Curvatura incorrecto", "", ""},
    {"margenDistancia", nullptr, 1, 100, 70, "Margen &Distancia (1-100)",
     "Margen de Distancia incorrecto", "", ""},
    {"margenMayor", &COpciones::margenMayor, 1, 5, 5, "&Margen mayor (1-5)",
     "Margen mayor incorrecto", "--margen-mayor", "Puntos de más admitidos (1-5)"},
    {"margenMenor", &COpciones::margenMenor, 1, 5, 5, "Margen m&enor (1-5)",
     "Margen menor incorrecto", "--margen-menor", "Puntos de menos admitidos (1-5)"},
    {"penalizacion", &COpciones::penalizacion, 0, 10, 5, "Pe&naliz. por curvat. (0-10)",
     "Penalización por curvatura incorrecta", "--penalizacion",
     "Penalización por curvatura (0-10 %)"},
    {"maxPuntos", &COpciones::maxPuntos, 2, 50, 25, "Má&ximo nº ptos (2-50)",
     "Número máximo de puntos incorrecto", "--max-puntos",
     "Máximo de puntos característicos (2-50)"},
    {"margenUmbral", &COpciones::margenUmbral, 0, 255, 5, "Margen umbra&liz. (0-255)",
     "Margen de umbralización incorrecto", "--margen-umbral", "Margen de grises del fondo (0-255)"},
    {"numVecinos", &COpciones::numVecinos, 0, 3, 2, "Nº &vecinos (0-3)",
     "Número de vecinos incorrecto", "--num-vecinos", "Vecinos de la limpieza (0-3)"},
    {"umbralCurvInferior", &COpciones::umbralCurvInferior, 0, 100, 10, "Umbral Curvatura &Inferior",
     "Umbral inferior de curvatura incorrecto.", "--umbral-inferior",
     "Umbral de curvatura cóncava, % de pi (0-100)"},
    {"umbralCurvSuperior", &COpciones::umbralCurvSuperior, 0, 100, 10, "Umbral Curvatura &Superior",
     "Umbral superior de curvatura incorrecto.", "--umbral-superior",
     "Umbral de curvatura convexa, % de pi (0-100)"},
    {"guardarContrastada", &COpciones::guardarContrastada, 0, 1, 0, "Fichero Imagen Con&trastada",
     "", "", ""},
    {"guardarUmbralizada", &COpciones::guardarUmbralizada, 0, 1, 1, "Fichero Imagen Um&bralizada",
     "", "", ""},
    {"guardarContorno", &COpciones::guardarContorno, 0, 1, 1, "Fichero Imagen C&ontorno", "", "",
     ""},
    {"guardarGrafica", &COpciones::guardarGrafica, 0, 1, 1, "Fichero Imagen &Gráfica", "", "", ""},
    {"convertirColor", &COpciones::convertirColor, 0, 1, 0, "Convertir a grises los BMP en color",
     "", "", ""},
}};

// The row of `nombre`. REQUIRES: the table has it (a compile-time error in a
// constant expression otherwise).
constexpr const Ajuste& AjusteDe(std::string_view nombre) {
    const auto* fila = std::find_if(kAjustes.begin(), kAjustes.end(),
                                    [&](const Ajuste& a) { return a.nombre == nombre; });
    if (fila == kAjustes.end()) throw "no such setting";
    return *fila;
}

constexpr bool EnRango(const Ajuste& a, std::int32_t valor) {
    return valor >= a.minimo && valor <= a.maximo;
}

// The rows that change which points an analysis finds: the settings a group
// keeps for its images (settings/AjustesAnalisis.h).
inline constexpr std::array<std::string_view, 5> kAjustesDeAnalisis{
    "maxPuntos", "margenUmbral", "numVecinos", "umbralCurvInferior", "umbralCurvSuperior"};

// The setting as the user reads it, with its range: the dialog's label
// without its mnemonic, "Umbral Curvatura Inferior (0-100)".
std::string NombreConRango(const Ajuste& a);
