#pragma once
// Pieces of SQL text that more than one backend's DialectoFSQL writes alike.

#include <string>
#include <vector>

// "a, b, c".
std::string UnirConComas(const std::vector<std::string>& valores);
// valor with every single quote doubled, and every backslash too when
// doblarBarras: the inside of a string literal.
std::string ComillasDobladas(const std::string& valor, bool doblarBarras);
