#pragma once
// What the configuration dialog shows and sets, as numbers: the options of the
// settings record except the connection values, and the fuzzy margins.

#include <optional>
#include <string>

#include "db/fsql/MargenesDifusos.h"
#include "settings/TablaAjustes.h"

class COpciones;

struct ValoresConfiguracion {
    // nullopt when the margins could not be read: they are then neither
    // checked nor written.
    std::optional<MargenesDifusos> margenes;
    int margenMayor = 0;
    int margenMenor = 0;
    int penalizacion = 0;
    int maxPuntos = 0;
    int margenUmbral = 0;
    int numVecinos = 0;
    int umbralCurvInferior = 0;
    int umbralCurvSuperior = 0;
    bool guardarContrastada = false;
    bool guardarUmbralizada = false;
    bool guardarContorno = false;
    bool guardarGrafica = false;
    bool buscarConSql = false;  // the SQL executor instead of the one in memory
    bool convertirColor = false;
    std::string dirVistas;
};

// The margins installed with the fuzzy SQL server.
inline constexpr MargenesDifusos kMargenesPorDefecto{AjusteDe("margenCurvatura").defecto,
                                                     AjusteDe("margenDistancia").defecto};

// The record's values with the margins read from the database.
ValoresConfiguracion ValoresDeOpciones(const COpciones& opciones,
                                       const std::optional<MargenesDifusos>& margenes);

// The defaults of every value but the views folder, which stays as in
// `actuales`; the margins only where `actuales` has them.
ValoresConfiguracion ValoresPorDefectoConfiguracion(const ValoresConfiguracion& actuales);

// Writes every value but the margins into the record, the views folder as typed.
void AplicarConfiguracion(const ValoresConfiguracion& valores, COpciones& opciones);
