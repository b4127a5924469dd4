#pragma once
// JSON as the commands with --json print it.

#include <nlohmann/json.hpp>

// The document printed on stdout with a newline: `sangria` spaces per level
// (-1 prints one line); bytes that are not UTF-8 (a file name may hold them)
// become U+FFFD instead of stopping the command.
void ImprimirJson(const nlohmann::ordered_json& json, int sangria);
