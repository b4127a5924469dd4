#pragma once
// A name as a listing or a table prints it: a file name may hold tabs,
// newlines or terminal escapes, which would break the tab-separated columns
// or paint the terminal.

#include <string>

// The text with every control character written as an escape: "\t", "\n",
// "\r", "\e" for ESC, "\xHH" for the others, and "\\" for a backslash, so that
// the escaped form stays unambiguous. UTF-8 letters pass unchanged.
std::string TextoVisible(const std::string& texto);
