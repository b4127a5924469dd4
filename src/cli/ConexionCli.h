#pragma once
// The connection options every database command shares, and the log-on that
// uses them. The options are global: `trazalia-cli --bd X grupo listar` and
// `trazalia-cli grupo listar --bd X` mean the same.
//   --bd NAME      database: a SQLite file, a postgresql:// URI or a libpq
//                  keyword string; empty = the installation's default one
//   --usuario U    user name for a PostgreSQL server
// The password is never an argument: it comes from TRAZALIA_DB_PASSWORD, or is
// asked on the terminal without echo when the database is a PostgreSQL server.

#include <CLI/CLI.hpp>

class ODatabase;

// Adds the options to app. Call before any subcommand is registered, so that
// subcommands accept them too.
void RegistrarOpcionesConexion(CLI::App& app);

// Logs db on with the options. On failure prints the reason on stderr and
// returns false.
bool AbrirConexion(ODatabase& db);
// The same for a database that does not hold Trazalia's tables yet.
bool AbrirConexionSinEsquema(ODatabase& db);
