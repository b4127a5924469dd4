#pragma once
// SQLite through SOCI: WAL journal, synchronous=NORMAL, a busy timeout, and
// USERENV('SESSIONID') registered on each connection.

#include "db/CBackend.h"
#include "db/Soci.h"
#include "db/sqlite/CDialectoSqlite.h"

class CBackendSqlite : public CBackend {
public:
    explicit CBackendSqlite(const std::string& ruta);
    soci::session& Sesion() override { return sesion_; }
    const CDialecto& Dialecto() const override { return dialecto_; }
    std::vector<std::string> InicioTransaccionExclusiva() const override;
    bool PreparacionLocal() const override { return true; }
    void Terminar(soci::statement& sentencia) override;
    void EjecutarGuion(const std::string& guion) override;
    long NumeroError(const soci::soci_error& error) const override;
    std::unique_ptr<CBloqueoBusqueda> BloqueoBusqueda(ODatabase& db) const override;

private:
    soci::session sesion_;
    CDialectoSqlite dialecto_;
};
