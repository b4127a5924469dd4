#pragma once
// What the connection layer needs from one database backend besides SOCI's
// session. Internal to src/db; each backend lives in its own folder.
// Backend calls may throw soci::soci_error; ODatabase turns it into a status.

#include <memory>
#include <string>
#include <vector>

#include "db/FilaCruda.h"

namespace soci {
class session;
class soci_error;
class statement;
}  // namespace soci
class CBloqueoBusqueda;
class CCancelacion;
class CRolBusqueda;
class CDialecto;
class ODatabase;

class CBackend {
public:
    virtual ~CBackend() = default;
    virtual soci::session& Sesion() = 0;
    virtual const CDialecto& Dialecto() const = 0;
    // Statements that open a transaction which excludes every other writer
    // transaction of the database until it ends (so that reading a maximum
    // and writing above it cannot interleave with another writer).
    virtual std::vector<std::string> InicioTransaccionExclusiva() const = 0;
    // True when preparing a statement needs no trip to a server, so that even
    // a text run once may be kept prepared.
    virtual bool PreparacionLocal() const = 0;
    // Called after a kept statement ran, so that it holds no lock until its next run.
    virtual void Terminar(soci::statement& sentencia) = 0;
    // Runs several statements separated by semicolons as one unit.
    virtual void EjecutarGuion(const std::string& guion) = 0;
    // The database's error number of a failure raised by this backend: never 0.
    virtual long NumeroError(const soci::soci_error& error) const = 0;
    // A new search reservation of this backend's kind, whose statements run
    // on db. REQUIRES: db outlives it.
    virtual std::unique_ptr<CBloqueoBusqueda> BloqueoBusqueda(ODatabase& db) const = 0;
    // A cancel of this connection's running statement, usable from another
    // thread. REQUIRES: it goes before this backend does.
    virtual std::unique_ptr<CCancelacion> Cancelacion() = 0;
    // Asked before each statement of the connection (ExecuteSQL and its
    // forms, ExecuteScript, ODynaset::Open, COTransaccion::Commit): 0 lets it
    // run; another number fails it unrun, with *texto saying why. The backends
    // accept everything; a decorator that wraps one may refuse.
    virtual long AntesDeSentencia(std::string* /*texto*/) { return 0; }
    // Called once the database is known to hold Trazalia's schema (after the
    // log-on's check, or after installing it): settings kept in the database
    // itself, which a database that is not Trazalia's must never receive.
    virtual void AdoptarColeccion() {}
    // Runs a query whose columns have the given shape and hands each row to
    // alLeer, in the order delivered, without holding the result. The
    // default reads through SOCI; a backend may read natively, faster.
    virtual void LeerFilasCrudas(const std::string& sql, FormaFilas forma,
                                 const AlLeerFila& alLeer);
};

// REQUIRES: the file exists (an SQLite open would otherwise create it).
std::unique_ptr<CBackend> AbrirSqlite(const std::string& ruta);
// conexion: URI or keyword string; usuario and contrasena override it when not empty.
std::unique_ptr<CBackend> AbrirPostgresql(const std::string& conexion, const std::string& usuario,
                                          const std::string& contrasena);
// The search role of a log-on to conexion: nullptr unless it names several
// servers (db/postgresql/ServidoresPostgresql.h). Opens nothing yet.
std::unique_ptr<CRolBusqueda> RolBusquedaPostgresql(const std::string& conexion,
                                                    const std::string& usuario,
                                                    const std::string& contrasena);
