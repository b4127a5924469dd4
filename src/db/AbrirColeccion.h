#pragma once
// The log-on to a Trazalia collection: a connection to a database that holds
// Trazalia's schema.

#include <string>

class ODatabase;

// Logs db on as ODatabase::Open does (a SQLite file that does not exist is
// refused). The installation's default database (empty baseDatos) is created
// on first use, and its schema installed while it holds none of the tables.
// Then the schema must be there: otherwise db is closed, and nothing in the
// database has changed; with it, the collection's settings apply (SQLite:
// WAL). Returns 0, or
// ODatabase::kLogonFallido with the reason in db.GetErrorText() (Open's, "La
// base de datos no tiene las tablas de Trazalia." or "No se pudo crear la base
// de datos por defecto: ..."). Other processes may open the default database
// at the same moment: one of them installs the schema, and every one opens it.
int AbrirColeccion(ODatabase& db, const std::string& baseDatos, const std::string& usuario,
                   const std::string& contrasena);
