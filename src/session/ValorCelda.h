#pragma once
// The values of a point typed into the search by data's grid, as the search
// takes them (PuntoConsulta): a text that is no value becomes -1, which the
// search refuses like a value out of range.

#include <string>

// The value of a plain decimal number without sign, blanks or leading zero
// ("0" itself is fine) of at most nine digits; -1 for any other text.
int ValorCelda(const std::string& texto);

// 0 for "+", 1 for any other text, -1 for an empty one.
int CodigoSigno(const std::string& texto);
