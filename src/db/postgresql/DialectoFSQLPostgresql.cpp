#include "db/postgresql/DialectoFSQLPostgresql.h"

#include <fmt/format.h>

#include "db/fsql/DialectoFSQLComun.h"

std::string DialectoFSQLPostgresql::Minimo(const std::vector<std::string>& valores) const {
    return fmt::format("LEAST({})", UnirConComas(valores));
}

std::string DialectoFSQLPostgresql::Maximo(const std::vector<std::string>& valores) const {
    return fmt::format("GREATEST({})", UnirConComas(valores));
}

// GREATEST skips NULL arguments, so a NULL degree gives 0.
std::string DialectoFSQLPostgresql::GradoPositivo(const std::string& grado) const {
    return fmt::format("GREATEST(0, {})", grado);
}

// A constant array subscripted per row costs one look-up, where a CASE
// compares the key with every WHEN in turn.
std::optional<std::string> DialectoFSQLPostgresql::ElementoDeLista(
    const std::vector<std::string>& valores, const std::string& indice) const {
    return fmt::format("(ARRAY[{}])[CAST({} AS INTEGER)]", UnirConComas(valores), indice);
}

std::optional<std::string> DialectoFSQLPostgresql::EnRangoEntero(const std::string& clave,
                                                                 const std::string& tipo,
                                                                 const std::string& desde,
                                                                 const std::string& hasta) const {
    if (tipo != "INTEGER" && tipo != "SMALLINT" && tipo != "BIGINT") return std::nullopt;
    return fmt::format("{} BETWEEN {} AND {}", clave, desde, hasta);
}

std::string DialectoFSQLPostgresql::Modulo(const std::string& a, const std::string& b) const {
    return fmt::format("MOD({}, {})", a, b);
}

std::string DialectoFSQLPostgresql::LiteralReal(const std::string& decimal) const {
    return fmt::format("CAST({} AS DOUBLE PRECISION)", decimal);
}

// An escape string literal reads backslashes the same way whatever
// standard_conforming_strings says.
std::string DialectoFSQLPostgresql::LiteralTexto(const std::string& valor) const {
    if (valor.find('\\') == std::string::npos) return "'" + ComillasDobladas(valor, false) + "'";
    return "E'" + ComillasDobladas(valor, true) + "'";
}
