#pragma once
// The schema installation script of each backend, and the idempotent script
// of the change counter, embedded in the library.

#include <string>

std::string GuionEsquemaSqlite();
std::string GuionEsquemaPostgresql();
std::string GuionCambiosSqlite();
std::string GuionCambiosPostgresql();
