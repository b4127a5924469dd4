#pragma once
// The schema installation script of each backend, and the idempotent scripts
// of the change counter and of the packed points, embedded in the library.

#include <string>

std::string GuionEsquemaSqlite();
std::string GuionEsquemaPostgresql();
std::string GuionCambiosSqlite();
std::string GuionCambiosPostgresql();
std::string GuionPuntosImagenSqlite();
std::string GuionPuntosImagenPostgresql();
