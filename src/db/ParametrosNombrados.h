#pragma once
// Finds the named parameters (":NOMBRE") a statement text refers to, skipping
// string literals, quoted identifiers, comments and PostgreSQL's "::" casts.

#include <string>
#include <vector>

// Distinct names in order of first appearance, without the colon.
std::vector<std::string> ParametrosNombrados(const std::string& sql);
