#pragma once
// SQLite: the statement runs in this process and is interrupted at its next
// step.

#include "db/CCancelacion.h"

namespace sqlite_api {
struct sqlite3;
}

class CCancelacionSqlite : public CCancelacion {
public:
    // REQUIRES: conexion stays open while this object lives.
    explicit CCancelacionSqlite(sqlite_api::sqlite3* conexion) : conexion_(conexion) {}
    void Cancelar() override;

private:
    sqlite_api::sqlite3* conexion_;
};
