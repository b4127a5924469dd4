/*
 * Chooses how searches are reserved on a connection: the advisory lock for PostgreSQL, the SQLite
 * file lock for any other dialect.
 */
#include "search/CBloqueoBusqueda.h"

#include "db/CDialecto.h"
#include "db/ODatabase.h"
#include "search/BloqueoAsesorPostgresql.h"
#include "search/BloqueoFicheroSqlite.h"

std::unique_ptr<CBloqueoBusqueda> CBloqueoBusqueda::Para(ODatabase& db) {
    if (db.Dialecto().Nombre() == "postgresql") {
        return std::make_unique<CBloqueoAsesorPostgresql>(db);
    }
    return std::make_unique<CBloqueoFicheroSqlite>(db);
}
