#pragma once
// The few statement texts no backend shares. One implementation per backend.

#include <string>

class CDialecto {
public:
    virtual ~CDialecto() = default;
    virtual std::string Nombre() const = 0;  // "sqlite" or "postgresql"
    // "SELECT ... " cut to its first n rows.
    virtual std::string LimitarFilas(const std::string& select, int n) const = 0;
    // Removes every row of a table that only one connection uses at a time.
    virtual std::string VaciarTabla(const std::string& tabla) const = 0;
    // The block that calls the fuzzy SQL server with :SSQL, setting :NUMERR.
    virtual std::string LlamadaFSQL2SQL() const = 0;
};
