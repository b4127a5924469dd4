#pragma once
// SQLite's failure table: the common cause of a failure from SQLite's result
// code, or from the text of a log-on that failed before a connection recorded
// a code (numero 0 or one of the connection layer's own numbers).

#include <optional>
#include <string>

std::optional<std::string> CausaFalloSqlite(long numero, const std::string& texto);
