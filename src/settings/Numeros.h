#pragma once
// Numbers read from text the same way in every locale. A Qt application takes
// LC_NUMERIC from the user, and under es_ES strtod reads "2.5" as 2: nothing
// here depends on the C library's locale.

#include <optional>
#include <string_view>

// Leading-digits reading, as numeric edits and grid cells are read: optional
// blanks and sign, then digits; "" and "x" are 0, "12a" is 12. Values beyond
// the int range are clamped to it.
int EnteroDeTexto(std::string_view texto);

// Leading-number reading of a real, as a database text cell is read: optional
// blanks and sign, then a decimal ("2.5x" is 2.5); 0 when none.
double RealInicial(std::string_view texto);

// The whole text as a plain decimal ("2.5", "-3", ".5", "1e3"); nullopt when
// anything else is in it, including blanks, or it is not finite.
std::optional<double> RealDeTexto(std::string_view texto);
