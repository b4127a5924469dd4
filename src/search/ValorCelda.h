#pragma once
// The check of a typed point value, and the sign code of a typed sign.

#include <string>

// True when the text is a plain decimal number without sign, blanks or
// leading zero ("0" itself is fine) whose value lies in [minimo, maximo].
bool ValorCeldaValido(const std::string& texto, int minimo, int maximo);

// True when the sign text is not empty.
bool SignoValido(const std::string& texto);

// 0 for "+", 1 for any other text.
int CodigoSigno(const std::string& texto);
