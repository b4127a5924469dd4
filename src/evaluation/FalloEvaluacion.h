#pragma once
// Why an evaluation stopped before its figures: a FalloOperacion, whose
// falloDeLaBase the command line reports with its own exit status. The
// evaluation's own databases and files (its temporary collection, the
// tuning's bench) are its working space: any failure of theirs counts as the
// database's, whatever the database said of it.

#include <string>

#include "settings/FalloOperacion.h"

// A failure of the working space told in `texto` (CausaFallo::BaseDeDatos).
FalloOperacion FalloDelEspacio(std::string texto);

// A failure value of the working space's database, kept whole, counted as the
// database's.
FalloOperacion FalloDelEspacio(FalloOperacion fallo);
