#pragma once
// The analysis settings a group keeps for its images: the five options of the
// settings record that change which points an analysis finds. A group's
// images and every example searched within it are analysed with the same
// ones, so that their points can be compared.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

#include "settings/TablaAjustes.h"

class COpciones;

// The defaults and ranges are the rows of settings/TablaAjustes.h
// (kAjustesDeAnalisis).
struct AjustesAnalisis {
    std::int32_t margenUmbral =
        AjusteDe("margenUmbral").defecto;                      // grey levels around the background
    std::int32_t numVecinos = AjusteDe("numVecinos").defecto;  // neighbours of the clean-up
    std::int32_t maxPuntos = AjusteDe("maxPuntos").defecto;    // characteristic points
    std::int32_t umbralCurvInferior = AjusteDe("umbralCurvInferior").defecto;  // percent of pi
    std::int32_t umbralCurvSuperior = AjusteDe("umbralCurvSuperior").defecto;  // percent of pi
    // NOLINTNEXTLINE(modernize-use-nullptr): misreads the comparison it synthesises
    auto operator<=>(const AjustesAnalisis&) const = default;
};

// The record's analysis settings.
AjustesAnalisis AjustesDe(const COpciones& opciones);

// The record with these analysis settings in place of its own.
COpciones ConAjustes(COpciones opciones, const AjustesAnalisis& ajustes);

// The first value out of its range, in the table's order, named as the user
// reads it ("Máximo nº ptos (2-50)"); nullopt when every value is in range.
std::optional<std::string> AjusteFueraDeRango(const AjustesAnalisis& ajustes);

// One line for listings: "umbrales 10/10, máx. 25 puntos, margen umbraliz. 5, 2 vecinos".
std::string DescribirAjustes(const AjustesAnalisis& ajustes);
