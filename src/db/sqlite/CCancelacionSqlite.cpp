#include "db/sqlite/CCancelacionSqlite.h"

// SOCI wraps the SQLite C API in the namespace sqlite_api.
#include <soci/sqlite3/soci-sqlite3.h>

void CCancelacionSqlite::Cancelar() { sqlite_api::sqlite3_interrupt(conexion_); }
