#pragma once
// PostgreSQL: a cancel request sent to the server over a connection of its
// own, so that the server stops the query instead of running it to its end.

#include <libpq-fe.h>

#include "db/CCancelacion.h"

class CCancelacionPostgresql : public CCancelacion {
public:
    // REQUIRES: conexion is open; this object may outlive it.
    explicit CCancelacionPostgresql(PGconn* conexion) : peticion_(PQgetCancel(conexion)) {}
    ~CCancelacionPostgresql() override { PQfreeCancel(peticion_); }
    CCancelacionPostgresql(const CCancelacionPostgresql&) = delete;
    CCancelacionPostgresql& operator=(const CCancelacionPostgresql&) = delete;

    void Cancelar() override;

private:
    PGcancel* peticion_;
};
