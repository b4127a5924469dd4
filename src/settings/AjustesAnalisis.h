#pragma once
// The analysis settings a group keeps for its images: the five options of the
// settings record that change which points an analysis finds. A group's
// images and every example searched within it are analysed with the same
// ones, so that their points can be compared.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

class COpciones;

struct AjustesAnalisis {
    std::int32_t margenUmbral = 5;         // 0..255 grey levels around the background
    std::int32_t numVecinos = 2;           // 0..3 neighbours of the clean-up
    std::int32_t maxPuntos = 25;           // 2..50 characteristic points
    std::int32_t umbralCurvInferior = 10;  // 0..100 percent of pi
    std::int32_t umbralCurvSuperior = 10;  // 0..100 percent of pi
    auto operator<=>(const AjustesAnalisis&) const = default;
};

// The record's analysis settings.
AjustesAnalisis AjustesDe(const COpciones& opciones);

// The record with these analysis settings in place of its own.
COpciones ConAjustes(COpciones opciones, const AjustesAnalisis& ajustes);

// The first value out of its range, named as the user reads it ("Máximo nº
// ptos (2-50)"); nullopt when every value is in range.
std::optional<std::string> AjusteFueraDeRango(const AjustesAnalisis& ajustes);

// One line for listings: "umbrales 10/10, máx. 25 puntos, margen umbraliz. 5, 2 vecinos".
std::string DescribirAjustes(const AjustesAnalisis& ajustes);
