#include "db/sqlite/DialectoFSQLSqlite.h"

#include <fmt/format.h>

#include <initializer_list>

#include "db/fsql/DialectoFSQLComun.h"

namespace {

bool Contiene(const std::string& tipo, std::initializer_list<const char*> partes) {
    for (const char* parte : partes)
        if (tipo.find(parte) != std::string::npos) return true;
    return false;
}

// SQLite's affinity rules for a declared type, in their order: INT gives
// integer; CHAR, CLOB or TEXT text; BLOB or no type blob; anything else real
// or numeric.
bool AfinidadNumerica(const std::string& tipo) {
    if (Contiene(tipo, {"INT"})) return true;
    return !tipo.empty() && !Contiene(tipo, {"CHAR", "CLOB", "TEXT", "BLOB"});
}

}  // namespace

// min() and max() with several arguments are SQLite's scalar functions.
std::string DialectoFSQLSqlite::Minimo(const std::vector<std::string>& valores) const {
    return fmt::format("min({})", UnirConComas(valores));
}

std::string DialectoFSQLSqlite::Maximo(const std::vector<std::string>& valores) const {
    return fmt::format("max({})", UnirConComas(valores));
}

// Scalar max() is NULL when an argument is.
std::string DialectoFSQLSqlite::GradoPositivo(const std::string& grado) const {
    return fmt::format("coalesce(max(0, {}), 0)", grado);
}

std::optional<std::string> DialectoFSQLSqlite::ElementoDeLista(const std::vector<std::string>&,
                                                               const std::string&) const {
    return std::nullopt;
}

// A numeric column compares numerically with the integers either way; the
// CAST leaves out the non-integral values a range would let in.
std::optional<std::string> DialectoFSQLSqlite::EnRangoEntero(const std::string& clave,
                                                             const std::string& tipo,
                                                             const std::string& desde,
                                                             const std::string& hasta) const {
    if (!AfinidadNumerica(tipo)) return std::nullopt;
    return fmt::format("{0} BETWEEN {1} AND {2} AND {0} = CAST({0} AS INTEGER)", clave, desde,
                       hasta);
}

std::string DialectoFSQLSqlite::Modulo(const std::string& a, const std::string& b) const {
    return fmt::format("(({}) % ({}))", a, b);
}

std::string DialectoFSQLSqlite::LiteralReal(const std::string& decimal) const {
    return decimal.find_first_of(".eE") == std::string::npos ? decimal + ".0" : decimal;
}

std::string DialectoFSQLSqlite::LiteralTexto(const std::string& valor) const {
    return "'" + ComillasDobladas(valor, false) + "'";
}
