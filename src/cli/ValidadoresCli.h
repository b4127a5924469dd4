#pragma once
// Checks of option values with Spanish messages, applied to the text as
// typed, before CLI11 converts it: a value out of range is named with its
// range, and a number too long for its type is out of range too. Entre and
// UnoDe rewrite the text, so they go in ->transform(), not ->check() (CLI11
// would read "010" as octal).

#include <CLI/CLI.hpp>
#include <map>
#include <string>

// A whole number from minimo to maximo, a leading "+" and zeros allowed.
CLI::Validator Entre(int minimo, int maximo);

// A finite real number greater than 0.
CLI::Validator RealPositivo();

// A sigma a group can hold: digits and a point, not 0 once shown with two
// decimals (the add-group check).
CLI::Validator SigmaDeGrupo();

// One of the names (letter case aside); the text becomes its number, so that
// the option may hold an enumeration.
CLI::Validator UnoDe(const std::map<std::string, int>& nombres);
