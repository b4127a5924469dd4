#pragma once
// PostgreSQL: a session-level advisory lock, which the server drops when the
// session ends, however it ends.

#include "search/CBloqueoBusqueda.h"

class CBloqueoAsesorPostgresql : public CBloqueoBusqueda {
public:
    explicit CBloqueoAsesorPostgresql(ODatabase& db);
    ~CBloqueoAsesorPostgresql() override;

    Estado Reservar(std::string* error) override;
    void Liberar() override;

private:
    ODatabase& db_;
    bool reservada_ = false;
};
