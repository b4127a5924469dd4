#pragma once
// Registration of several image files into one group, as both front ends run
// it: the batch of the core with its progress and cancel, and the summary the
// user reads afterwards.

#include <optional>
#include <string>
#include <vector>

#include "collection/RegistroLote.h"
#include "settings/FalloOperacion.h"

class COpciones;
class ODatabase;

struct LoteRegistrado {
    std::vector<RegistroFichero> ficheros;  // empty when the group was refused
    bool cancelado = false;                 // the progress callback stopped it
    // Why the group took no file (CRegistro::FalloGrupo): it does not exist,
    // or it could not be read.
    std::optional<FalloOperacion> grupoRechazado = std::nullopt;
};

// Registers the files (full paths) into `grupo` with the settings' analysis
// options and views, `trabajos` analyses at once. progreso is called after
// each file; returning false stops the batch between files, and what was
// registered stays. A group that does not exist or cannot be read registers
// nothing.
LoteRegistrado RegistrarImagenes(ODatabase& db, const COpciones& opciones, const std::string& grupo,
                                 const std::vector<std::string>& ficheros, int trabajos,
                                 const ProgresoLote& progreso);

// How many files of the batch were registered.
int Registradas(const LoteRegistrado& lote);

// True when the group exists and every file is registered now, by this batch
// or an earlier one: what a resumed batch that finished well looks like.
bool LoteSinFallos(const LoteRegistrado& lote);

// True when a failure of the database stopped the batch: a file's rows could
// not be written, or the group could not be read (CausaFallo::BaseDeDatos).
bool DetenidoPorLaBase(const LoteRegistrado& lote);

// The summary, one line per entry: "Registradas: N de M"; "Ya registradas: D"
// when some files were registered before (in any group), apart from the
// failures; when the database failed, the file it stopped at with the cause,
// told once, and how many files were not tried; when the batch was cancelled
// the line that says so and how many files were not tried; then when some
// file was refused by its analysis "Rechazadas: K" and one "  RUTA: motivo"
// line for each. A refused group gives its failure's message alone.
std::vector<std::string> LineasResumen(const LoteRegistrado& lote);
