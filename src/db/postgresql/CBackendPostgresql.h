#pragma once
// PostgreSQL through SOCI, with the log-on's user name and password added to
// the connection text the user gave.

#include "db/CBackend.h"
#include "db/Soci.h"
#include "db/postgresql/CDialectoPostgresql.h"

class CBackendPostgresql : public CBackend {
public:
    // Throws soci::soci_error when the server refuses or cannot be reached.
    explicit CBackendPostgresql(const std::string& textoConexion);
    soci::session& Sesion() override { return sesion_; }
    const CDialecto& Dialecto() const override { return dialecto_; }
    std::vector<std::string> InicioTransaccionExclusiva() const override;
    bool PreparacionLocal() const override { return false; }
    void Terminar(soci::statement&) override {}
    void EjecutarGuion(const std::string& guion) override;
    long NumeroError(const soci::soci_error& error) const override;
    std::unique_ptr<CBloqueoBusqueda> BloqueoBusqueda(ODatabase& db) const override;
    std::unique_ptr<CCancelacion> Cancelacion() override;
    void LeerFilasCrudas(const std::string& sql, FormaFilas forma,
                         const AlLeerFila& alLeer) override;

private:
    soci::session sesion_;
    CDialectoPostgresql dialecto_;
};

// libpq keyword text for conexion (URI or keyword string) with usuario and
// contrasena set when not empty, and a connect timeout unless one is given.
// Returns "" when conexion cannot be parsed.
std::string TextoConexionPostgresql(const std::string& conexion, const std::string& usuario,
                                    const std::string& contrasena);
