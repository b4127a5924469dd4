#pragma once
// The fuzzy SQL server as it runs for one connection, in this process:
// FSQL2SQL translates against the connected database and leaves the
// translation in FSQL_QUERY under the connection's USERENV('SESSIONID');
// FSQL_FIN removes the connection's rows.

#include <string>

#include "db/fsql/CompiladorFSQL.h"

class ODatabase;

// The block that ends the server's use on a connection.
inline constexpr const char* kBloqueFSQLFin = "BEGIN FSQL_PKG.FSQL_FIN; END;";

// Registers FSQL2SQL (under the dialect's LlamadaFSQL2SQL block: reads :SSQL,
// sets :NUMERR) and FSQL_FIN (kBloqueFSQLFin) on the connection. May be
// called before or after log-on; registrations survive a new log-on.
void InstalarServidorFSQL(ODatabase& db);

// Translates fsql and replaces the connection's rows of FSQL_QUERY with the
// translation, in pieces of at most 4000 characters numbered by INDICE from 1.
// Returns 0, or the ErrorFSQL number (the connection's rows are then gone).
int FSQL2SQL(ODatabase& db, const std::string& fsql);

// Removes the connection's rows of FSQL_QUERY. Returns 0 or the error number.
int FSQL_FIN(ODatabase& db);

// The translation alone, with its error message: what FSQL2SQL would store.
TraduccionFSQL CompilarEnBaseDatos(ODatabase& db, const std::string& fsql);
