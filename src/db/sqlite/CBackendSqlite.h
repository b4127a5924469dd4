#pragma once
// SQLite through SOCI: synchronous=NORMAL, a bounded wait for locks, and
// USERENV('SESSIONID') registered on each connection; a WAL journal for a
// Trazalia collection.

#include "db/CBackend.h"
#include "db/Soci.h"
#include "db/sqlite/CDialectoSqlite.h"
#include "db/sqlite/CEsperaOcupada.h"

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
    std::unique_ptr<CCancelacion> Cancelacion() override;
    void LeerFilasCrudas(const std::string& sql, FormaFilas forma,
                         const AlLeerFila& alLeer) override;
    void AdoptarColeccion() override;

private:
    CEsperaOcupada espera_;  // before sesion_: SQLite may call it until the session closes
    soci::session sesion_;
    CDialectoSqlite dialecto_;
};
