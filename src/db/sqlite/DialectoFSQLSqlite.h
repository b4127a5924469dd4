/*
 * Builds SQL expressions as text and runs none of them. An optional result is nullopt where this
 * dialect offers no form, which leaves the choice of another to the caller.
 */
#pragma once
// The fuzzy SQL server's forms for SQLite.

#include "db/fsql/DialectoFSQL.h"

class DialectoFSQLSqlite : public DialectoFSQL {
public:
    std::string Minimo(const std::vector<std::string>& valores) const override;
    std::string Maximo(const std::vector<std::string>& valores) const override;
    std::string GradoPositivo(const std::string& grado) const override;
    std::optional<std::string> ElementoDeLista(const std::vector<std::string>& valores,
                                               const std::string& indice) const override;
    // Only for a numeric declared type: on an INT column the range 1 to 9 takes 3 and leaves out
    // 3.5.
    std::optional<std::string> EnRangoEntero(const std::string& clave, const std::string& tipo,
                                             const std::string& desde,
                                             const std::string& hasta) const override;
    std::string Modulo(const std::string& a, const std::string& b) const override;
    // 7 becomes 7.0, which SQLite reads as real rather than integer; 1e3 already is.
    std::string LiteralReal(const std::string& decimal) const override;
    std::string LiteralTexto(const std::string& valor) const override;
};
