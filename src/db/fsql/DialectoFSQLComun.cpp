/*
 * Joins and escapes pieces of SQL text; an empty list gives an empty string, and the caller adds
 * the quotes around an escaped value.
 */
#include "db/fsql/DialectoFSQLComun.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

std::string UnirConComas(const std::vector<std::string>& valores) {
    return fmt::format("{}", fmt::join(valores, ", "));
}

std::string ComillasDobladas(const std::string& valor, bool doblarBarras) {
    std::string r;
    r.reserve(valor.size() + 2);
    for (char c : valor) {
        r.push_back(c);
        if (c == '\'' || (doblarBarras && c == '\\')) r.push_back(c);
    }
    return r;
}
