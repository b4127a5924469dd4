#pragma once
// The schema installation script of each backend, embedded in the library.

#include <string>

// The whole script for "sqlite" or "postgresql".
std::string GuionEsquema(const std::string& backend);
