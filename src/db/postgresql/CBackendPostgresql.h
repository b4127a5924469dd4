#pragma once
// PostgreSQL through SOCI, with the log-on's user name and password added to
// the connection text the user gave.

#include "db/CBackend.h"
#include "db/Soci.h"
#include "db/postgresql/CDialectoPostgresql.h"

struct pg_conn;  // libpq's PGconn

class CBackendPostgresql : public CBackend {
public:
    // What the connection is to a collection named by several servers: the
    // only one (a single server), the write role on the primary, or the write
    // role on a standby because no primary answered. A write role's failures
    // that come from the primary missing (a lost connection, a standby's
    // refusal to write) are ODatabase::kErrorSinPrincipal.
    enum class Rol { Unico, Principal, SinPrincipal };

    // Throws soci::soci_error when the server refuses or cannot be reached.
    explicit CBackendPostgresql(const std::string& textoConexion, Rol rol = Rol::Unico);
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

    Rol RolServidor() const { return rol_; }
    // "host:puerto" of the server that answered.
    std::string Servidor();
    // libpq's connection, for reads of the server's state.
    pg_conn* ConexionNativa() const;

private:
    bool SinPrincipal(const std::string& sqlstate) const;

    soci::session sesion_;
    CDialectoPostgresql dialecto_;
    Rol rol_;
};

// libpq keyword text for conexion (URI or keyword string) with usuario and
// contrasena set when not empty, and a connect timeout unless one is given.
// Returns "" when conexion cannot be parsed.
std::string TextoConexionPostgresql(const std::string& conexion, const std::string& usuario,
                                    const std::string& contrasena);

// The write role of a collection named by several servers
// (db/postgresql/ServidoresPostgresql.h): the server that answers
// target_session_attrs=read-write; when none does but another server
// answers, that one (Rol::SinPrincipal), so that reads and searches go on.
// Throws the primary's failure when no server answers at all.
std::unique_ptr<CBackend> AbrirEscrituraPostgresql(const std::string& texto);
