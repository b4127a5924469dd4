#pragma once

#include "db/CDialecto.h"

class CDialectoSqlite : public CDialecto {
public:
    std::string Nombre() const override;
    std::string LimitarFilas(const std::string& select, int n) const override;
    std::string VaciarTabla(const std::string& tabla) const override;
    std::string LlamadaFSQL2SQL() const override;
};
