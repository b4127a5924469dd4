#pragma once
// The schema installation script of each backend, and the idempotent scripts
// of the change counter, of the packed points and of the groups' analysis
// settings, embedded in the library.

#include <string>

std::string GuionEsquemaSqlite();
std::string GuionEsquemaPostgresql();
std::string GuionCambiosSqlite();
std::string GuionCambiosPostgresql();
std::string GuionPuntosImagenSqlite();
std::string GuionPuntosImagenPostgresql();
std::string GuionAjustesSqlite();
std::string GuionAjustesPostgresql();
