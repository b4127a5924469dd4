#pragma once
// The schema installation script of each backend, embedded in the library.

#include <string>

std::string GuionEsquemaSqlite();
std::string GuionEsquemaPostgresql();
