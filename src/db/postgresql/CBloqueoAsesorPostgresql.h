#pragma once
// PostgreSQL: a session-level advisory lock on the collection's working
// tables, which the server drops when the session ends, however it ends.

#include "db/CBloqueoBusqueda.h"

class ODatabase;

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
