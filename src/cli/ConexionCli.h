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
#include <optional>

#include "cli/DesenlaceCli.h"

class CSesion;

// Adds the options to app. Call before any subcommand is registered, so that
// subcommands accept them too.
void RegistrarOpcionesConexion(CLI::App& app);

// True when the command line named the database with --bd.
bool BdEnArgumentos();

// How a command opens its collection.
enum class AperturaCli {
    Coleccion,    // Trazalia's tables, with the clean-up of an open
    SoloLectura,  // the same without the clean-up (CSesion::Recogida::Nada)
    Vacia,        // a database that does not hold Trazalia's tables yet
};

// The one step by which every command opens its collection: nullopt when the
// session is open; otherwise the reason, already printed on stderr, with
// kSalidaBaseDatos, the status the README gives a database that cannot be
// opened or reached.
std::optional<Desenlace> AbrirColeccionOSalir(CSesion& sesion,
                                              AperturaCli apertura = AperturaCli::Coleccion);
