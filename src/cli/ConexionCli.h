#pragma once
// The connection options every database command shares, and the session that
// uses them. The options are global: `trazalia-cli --bd X grupo listar` and
// `trazalia-cli grupo listar --bd X` mean the same.
//   --bd NAME      database: a SQLite file, a postgresql:// URI or a libpq
//                  keyword string; empty = the installation's default one
//   --usuario U    user name for a PostgreSQL server
// Each falls back on its environment variable (TRAZALIA_DB_NAME,
// TRAZALIA_DB_USER). The password is never an argument: it comes from
// TRAZALIA_DB_PASSWORD, or is asked on the terminal without echo when the
// database is a PostgreSQL server.

#include <CLI/CLI.hpp>
#include <string>

class CSesion;

// Adds the options to app. Call before any subcommand is registered, so that
// subcommands accept them too.
void RegistrarOpcionesConexion(CLI::App& app);

// True when the command line named the database with --bd.
bool BdEnArgumentos();

// Opens the session with the options. On failure prints the reason on stderr
// (also into *motivo when given) and returns false; the command then exits
// with kSalidaBaseDatos.
bool AbrirSesion(CSesion& sesion, std::string* motivo = nullptr);
// The same without the clean-up of an open (CSesion::Recogida::Nada).
bool AbrirSesionSoloLectura(CSesion& sesion);
// The same for a database that does not hold Trazalia's tables yet.
bool AbrirSesionVacia(CSesion& sesion);
