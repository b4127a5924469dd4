#pragma once
// The failure value of a statement the connection could not run: what the
// collection and session layers return when the database refused a step.

#include <string>

#include "settings/FalloOperacion.h"

class ODatabase;

// CausaFallo::BaseDeDatos with `mensaje` for the user, the connection's last
// error text as the detail, and whether the database itself failed
// (ODatabase::FalloDeLaBase). Read right after the failed step: the next
// statement replaces the connection's last error.
FalloOperacion FalloDeLaConexion(const ODatabase& db, Mensaje mensaje);

// The same with the failure explained (db.ExplicarError()) as the user's
// text, after `que` (what did not happen) on a line of its own when given,
// with the stop icon: the form both front ends show a failed step in.
FalloOperacion FalloExplicado(const ODatabase& db, const std::string& que = "");
