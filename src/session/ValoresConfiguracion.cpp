/*
 * Carries the configuration values from the settings record to the dialog's struct and back.
 * ValoresDeOpciones and AplicarConfiguracion mirror each other field by field, so a new option has
 * to be added to both or its edits are lost. The margins are the exception: they arrive as an
 * argument and are not written to the record.
 */
#include "session/ValoresConfiguracion.h"

#include "settings/COpciones.h"

ValoresConfiguracion ValoresDeOpciones(const COpciones& o,
                                       const std::optional<MargenesDifusos>& margenes) {
    ValoresConfiguracion v;
    v.margenes = margenes;
    v.margenMayor = o.margenMayor;
    v.margenMenor = o.margenMenor;
    v.penalizacion = o.penalizacion;
    v.maxPuntos = o.maxPuntos;
    v.margenUmbral = o.margenUmbral;
    v.numVecinos = o.numVecinos;
    v.umbralCurvInferior = o.umbralCurvInferior;
    v.umbralCurvSuperior = o.umbralCurvSuperior;
    // The switches are integers in the record and bool here, so any nonzero value returns from a
    // round trip as 1.
    v.guardarContrastada = o.guardarContrastada != 0;
    v.guardarUmbralizada = o.guardarUmbralizada != 0;
    v.guardarContorno = o.guardarContorno != 0;
    v.guardarGrafica = o.guardarGrafica != 0;
    v.buscarConSql = o.motor == MotorBusqueda::Sql;
    v.convertirColor = o.convertirColor != 0;
    v.dirVistas = o.dirVistas;
    return v;
}

// The defaults of the table alone: COpciones::ValoresPorDefecto would also
// read the environment and name a views folder.
ValoresConfiguracion ValoresPorDefectoConfiguracion(const ValoresConfiguracion& actuales) {
    // AjustesPorDefecto does not touch dirVistas, so the current folder is put into the temporary
    // record for ValoresDeOpciones to copy out.
    COpciones defecto;
    defecto.AjustesPorDefecto();
    defecto.dirVistas = actuales.dirVistas;
    // Margins that could not be read stay nullopt; filling in defaults would make them look like
    // values that were read.
    return ValoresDeOpciones(defecto,
                             actuales.margenes ? std::optional(kMargenesPorDefecto) : std::nullopt);
}

void AplicarConfiguracion(const ValoresConfiguracion& v, COpciones& o) {
    o.margenMayor = v.margenMayor;
    o.margenMenor = v.margenMenor;
    o.maxPuntos = v.maxPuntos;
    o.margenUmbral = v.margenUmbral;
    o.numVecinos = v.numVecinos;
    o.umbralCurvInferior = v.umbralCurvInferior;
    o.umbralCurvSuperior = v.umbralCurvSuperior;
    o.penalizacion = v.penalizacion;
    o.guardarContrastada = v.guardarContrastada ? 1 : 0;
    o.guardarUmbralizada = v.guardarUmbralizada ? 1 : 0;
    o.guardarContorno = v.guardarContorno ? 1 : 0;
    o.guardarGrafica = v.guardarGrafica ? 1 : 0;
    o.motor = v.buscarConSql ? MotorBusqueda::Sql : MotorBusqueda::Memoria;
    o.convertirColor = v.convertirColor ? 1 : 0;
    o.dirVistas = v.dirVistas;
}
