#pragma once
// A text table for the terminal: rows of cells in aligned columns, two spaces
// apart, widths counted in characters (cells are UTF-8), trailing blanks
// trimmed. The first row is the header.

#include <string>
#include <vector>

enum class Alineacion { Izquierda, Derecha };

using FilaTexto = std::vector<std::string>;

// One line per row, each ending with a newline. A column without an
// alignment of its own is left-aligned.
std::string TablaTexto(const std::vector<FilaTexto>& filas,
                       const std::vector<Alineacion>& alineaciones);
