#pragma once
// The analysis options a user sets once for every analysis, taken from the
// settings record.

#include "analysis/ParametrosAnalisis.h"

class COpciones;

// Thresholds, clean-up neighbours and point count from the settings; size,
// sigma, file name and views are left at their defaults for the caller.
ParametrosAnalisis ParametrosDeOpciones(const COpciones& opciones);

// The same with the view flags and the views folder of the settings too, as a
// registration analyses.
ParametrosAnalisis ParametrosConVistas(const COpciones& opciones);
