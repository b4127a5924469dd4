#pragma once
// The connection layer: the few database operations Trazalia relies on, over
// SOCI's sqlite3 and postgresql backends. Failures are statuses, never
// exceptions: every SOCI or standard exception stops inside this layer.
//
// Thread safety: one ODatabase may be used from the dialog thread and the
// search worker at once; every call is serialised on the connection's mutex.
// An ODynaset holds that mutex only inside Open, which reads every row at
// once (a cursor sees the data as it was when opened, and keeps no lock); a
// COTransaccion holds it for its whole life, so another thread's statements
// wait instead of joining the transaction. GetParameters() gives the
// collection itself: threads that share a connection must not fill it at once.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "db/FilaCruda.h"
#include "db/OParameterCollection.h"

class CBloqueoBusqueda;
class CCancelacion;
class CDialecto;
class ODynaset;

class ODatabase {
public:
    static constexpr int kLogonFallido = 101;
    // The layer's own error numbers, apart from every database's numbers.
    static constexpr int kErrorSinConexion = 100001;
    static constexpr int kErrorParametro = 100002;    // a named parameter has no value
    static constexpr int kErrorSinFila = 100003;      // ODynaset past its end
    static constexpr int kErrorColumna = 100004;      // no such column in the result
    static constexpr int kErrorTransaccion = 100005;  // COTransaccion not started / failed
    static constexpr int kErrorInterno = 100007;
    // A write to a collection whose searches read on standbys failed because
    // its primary server does not answer (db/CausaFallo.h says so).
    static constexpr int kErrorSinPrincipal = 100008;

    // What Open does with a SQLite file that does not exist.
    enum class ArchivoNuevo { Rechazar, Crear };

    ODatabase();
    ~ODatabase();
    ODatabase(const ODatabase&) = delete;
    ODatabase& operator=(const ODatabase&) = delete;

    // Logs on, closing any previous connection first. baseDatos selects the
    // backend: empty = the installation's default database (TRAZALIA_DEFAULT_DB,
    // else the embedded SQLite file in the user's data folder); a path = a
    // SQLite file; a postgresql:// URI or a libpq keyword string = PostgreSQL
    // with usuario and contrasena. A SQLite file that does not exist is a
    // failed log-on, unless archivo is Crear or it is the default database:
    // then it is created, with its folder. Nothing is checked about the
    // tables (db/AbrirColeccion.h opens a Trazalia collection). Returns 0, or
    // kLogonFallido with the reason in GetErrorText(), where the password
    // never appears.
    int Open(const std::string& baseDatos, const std::string& usuario,
             const std::string& contrasena, ArchivoNuevo archivo = ArchivoNuevo::Rechazar);
    void Close();
    bool IsOpen() const;
    // Another connection to the database this one is logged on to, with the
    // same log-on, for reading beside it from another thread. nullptr while
    // closed, for a SQLite database that lives in memory (another connection
    // would see another database), or when the log-on fails now.
    std::unique_ptr<ODatabase> OtraConexion() const;
    // True while a COTransaccion is open: what it wrote is not visible to
    // other connections yet.
    bool EnTransaccion() const;

    // The connection a search that only reads runs on, and a line for its
    // status when that says something the user should know.
    struct ConexionBusqueda {
        ODatabase* db = nullptr;
        std::string aviso;
    };
    // A PostgreSQL collection named by several servers (host=a,b,c or
    // postgresql://a,b,c/...) has two roles: this connection writes, on the
    // server that answers target_session_attrs=read-write, and searches read
    // on a connection of their own that prefers a standby (opened on first
    // use, the servers tried in a random order so that a team's searches
    // spread over the standbys). Before it is handed out, that standby
    // replays what this connection has committed since the last search,
    // waiting up to kEsperaReplicaMs; if it does not, the search runs here,
    // on the primary, and the aviso says so. Any other log-on searches on
    // this connection. REQUIRES: the connection given is used before the
    // next ParaBusqueda, RecuperarBusqueda, Open or Close.
    ConexionBusqueda ParaBusqueda();
    static constexpr int kEsperaReplicaMs = 1000;
    // After a search failed on `usada`, a connection ParaBusqueda gave: true
    // when its server was lost and the search role has been opened again on
    // another one (another standby, else the primary); ParaBusqueda then
    // gives it. False for any other failure, or when no server answers.
    bool RecuperarBusqueda(ODatabase& usada);

    // Executes one statement with the connection's parameters bound by name
    // (":NOMBRE"): those the text names are bound, others ignored; a named
    // parameter missing from the collection fails with kErrorParametro.
    // Committed at once unless a COTransaccion is open. Returns 0 or the error
    // number (also readable from ErrorNumber()). Prepared statements are kept
    // by text, so repeating a text with parameters is cheap.
    int ExecuteSQL(const std::string& sql);
    // The same with `valores` bound, in order, to the parameters the text
    // names (in order of first appearance) instead of the collection's: for
    // statements over many rows, whose thousands of values would only pass
    // through the collection. A count that differs fails with kErrorParametro.
    int ExecuteSQLConValores(const std::string& sql, std::vector<OValor> valores);
    // Runs several statements separated by semicolons, without parameters, as
    // one unit (used to install the schema). Returns 0 or the error number.
    int ExecuteScript(const std::string& guion);
    // Runs a query whose columns have this shape (texts first, then
    // integers) and hands each row to alLeer as the backend reads it, with
    // no result held: for reading whole tables into the caller's own
    // structures. Returns 0 or the error number, as ExecuteSQL. alLeer must
    // not use this connection.
    int LeerFilasCrudas(const std::string& sql, FormaFilas forma, const AlLeerFila& alLeer);
    long GetRowsProcessed() const;
    long ErrorNumber() const;
    std::string GetErrorText() const;

    // The last failure as a user reads it (db/CausaFallo.h): its common cause
    // in Spanish when it has one, and the database's text as a detail line.
    // "" after a success.
    std::string ExplicarError() const;
    // True when the last failure has such a cause: the database itself
    // (busy, read-only, full, unreachable, damaged) failed, not the statement.
    bool FalloDeLaBase() const;

    OParameterCollection& GetParameters();
    // The connected backend's texts; SQLite's while closed. Valid until the
    // next Open or Close.
    const CDialecto& Dialecto() const;
    // A new reservation of the database's working tables for one search, of
    // the kind the connected backend keeps (SQLite's while closed, which then
    // fails to reserve). It runs its statements on this connection, so it
    // must not outlive it; it gives the reservation back when destroyed.
    std::unique_ptr<CBloqueoBusqueda> BloqueoBusqueda();
    // A cancel of the statement this connection runs at the moment it is
    // used, from another thread (Ctrl-C while a query runs): PostgreSQL
    // stops the query on the server. nullptr while closed. REQUIRES: it goes
    // before the connection is closed or opened again.
    std::unique_ptr<CCancelacion> Cancelacion();

    // A block text that runs in this process instead of the database: used to
    // call the fuzzy SQL server the way the system calls a stored procedure.
    // ExecuteSQL of exactly that text (surrounding blanks aside) calls proc on
    // the connection, under its lock, and returns proc's status. Registrations
    // survive Close and a new log-on.
    using Procedimiento = std::function<int(ODatabase&)>;
    void RegistrarProcedimiento(const std::string& bloque, Procedimiento proc);

    struct Impl;  // the layer's own state: db/ODatabaseImpl.h, internal to it

private:
    std::unique_ptr<Impl> impl_;
};
