#pragma once
// The fuzzy margins the configuration shows and sets: those of Curvatura and
// Distancia, kept by the fuzzy SQL server in FAM for the tables Punto and
// PuntoCons. The FAM rows are found through the dictionary views
// user_objects and user_tab_columns, as the server finds them.

#include <optional>

#include "settings/FalloOperacion.h"

class ODatabase;

struct MargenesDifusos {
    int curvatura = 0;
    int distancia = 0;

    friend bool operator==(const MargenesDifusos&, const MargenesDifusos&) = default;
};

// The margins of Punto (those of PuntoCons are not read: the next write makes
// them equal). nullopt when they cannot be read: no connection, or the
// dictionary or FAM lacks a row.
std::optional<MargenesDifusos> LeerMargenes(ODatabase& db);

// Writes Margen = m and Much = m + 1 into the four FAM rows, curvature and
// distance of Punto, then of PuntoCons, all or nothing. nullopt when written;
// otherwise why not (CausaFallo::BaseDeDatos, its text with the warning
// icon), and nothing changed.
std::optional<FalloOperacion> EscribirMargenes(ODatabase& db, const MargenesDifusos& margenes);
