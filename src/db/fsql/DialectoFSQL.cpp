#include "db/fsql/DialectoFSQL.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace {

std::string Unir(const std::vector<std::string>& valores) {
    return fmt::format("{}", fmt::join(valores, ", "));
}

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

std::string ComillasDobladas(const std::string& valor, bool doblarBarras) {
    std::string r;
    r.reserve(valor.size() + 2);
    for (char c : valor) {
        r.push_back(c);
        if (c == '\'' || (doblarBarras && c == '\\')) r.push_back(c);
    }
    return r;
}

class DialectoSQLite : public DialectoFSQL {
public:
    // min() and max() with several arguments are SQLite's scalar functions.
    std::string Minimo(const std::vector<std::string>& v) const override {
        return fmt::format("min({})", Unir(v));
    }
    std::string Maximo(const std::vector<std::string>& v) const override {
        return fmt::format("max({})", Unir(v));
    }
    // Scalar max() is NULL when an argument is.
    std::string GradoPositivo(const std::string& grado) const override {
        return fmt::format("coalesce(max(0, {}), 0)", grado);
    }
    std::optional<std::string> ElementoDeLista(const std::vector<std::string>&,
                                               const std::string&) const override {
        return std::nullopt;
    }
    // A numeric column compares numerically with the integers either way; the
    // CAST leaves out the non-integral values a range would let in.
    std::optional<std::string> EnRangoEntero(const std::string& clave, const std::string& tipo,
                                             const std::string& desde,
                                             const std::string& hasta) const override {
        if (!AfinidadNumerica(tipo)) return std::nullopt;
        return fmt::format("{0} BETWEEN {1} AND {2} AND {0} = CAST({0} AS INTEGER)", clave, desde,
                           hasta);
    }
    std::string Modulo(const std::string& a, const std::string& b) const override {
        return fmt::format("(({}) % ({}))", a, b);
    }
    std::string LiteralReal(const std::string& decimal) const override {
        return decimal.find_first_of(".eE") == std::string::npos ? decimal + ".0" : decimal;
    }
    std::string LiteralTexto(const std::string& valor) const override {
        return "'" + ComillasDobladas(valor, false) + "'";
    }
};

class DialectoPostgreSQL : public DialectoFSQL {
public:
    std::string Minimo(const std::vector<std::string>& v) const override {
        return fmt::format("LEAST({})", Unir(v));
    }
    std::string Maximo(const std::vector<std::string>& v) const override {
        return fmt::format("GREATEST({})", Unir(v));
    }
    // GREATEST skips NULL arguments, so a NULL degree gives 0.
    std::string GradoPositivo(const std::string& grado) const override {
        return fmt::format("GREATEST(0, {})", grado);
    }
    // A constant array subscripted per row costs one look-up, where a CASE
    // compares the key with every WHEN in turn.
    std::optional<std::string> ElementoDeLista(const std::vector<std::string>& valores,
                                               const std::string& indice) const override {
        return fmt::format("(ARRAY[{}])[CAST({} AS INTEGER)]", Unir(valores), indice);
    }
    std::optional<std::string> EnRangoEntero(const std::string& clave, const std::string& tipo,
                                             const std::string& desde,
                                             const std::string& hasta) const override {
        if (tipo != "INTEGER" && tipo != "SMALLINT" && tipo != "BIGINT") return std::nullopt;
        return fmt::format("{} BETWEEN {} AND {}", clave, desde, hasta);
    }
    std::string Modulo(const std::string& a, const std::string& b) const override {
        return fmt::format("MOD({}, {})", a, b);
    }
    std::string LiteralReal(const std::string& decimal) const override {
        return fmt::format("CAST({} AS DOUBLE PRECISION)", decimal);
    }
    // An escape string literal reads backslashes the same way whatever
    // standard_conforming_strings says.
    std::string LiteralTexto(const std::string& valor) const override {
        if (valor.find('\\') == std::string::npos)
            return "'" + ComillasDobladas(valor, false) + "'";
        return "E'" + ComillasDobladas(valor, true) + "'";
    }
};

}  // namespace

const DialectoFSQL& DialectoFSQLPara(const std::string& backend) {
    static const DialectoSQLite sqlite;
    static const DialectoPostgreSQL postgresql;
    if (backend == "postgresql") return postgresql;
    return sqlite;
}
