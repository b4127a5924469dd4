#pragma once
// A whole number typed by the user, read the way a person writes it: "+7",
// "007" and "7" are all 7.

#include <optional>
#include <string_view>

// The text as a whole number when it is digits, with an optional leading
// "+", and its value lies from minimo to maximo; nullopt otherwise (blanks,
// other signs, or a value beyond the range however long its digits).
// REQUIRES: 0 <= minimo <= maximo.
std::optional<int> EnteroTecleado(std::string_view texto, int minimo, int maximo);
