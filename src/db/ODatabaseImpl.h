#pragma once
// The state behind an ODatabase, shared with ODynaset, COTransaccion and the
// collection log-on. Internal to the connection layer and to code that
// extends it, such as a decorated backend.

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "db/CBackend.h"
#include "db/CCacheSentencias.h"
#include "db/CRolBusqueda.h"
#include "db/DestinoBd.h"
#include "db/ODatabase.h"

namespace soci {
class statement;
}

struct ODatabase::Impl {
    mutable std::recursive_mutex mutex;
    std::unique_ptr<CBackend> backend;
    CCacheSentencias cache;  // emptied before the backend goes
    OParameterCollection parametros;
    std::map<std::string, Procedimiento> procedimientos;
    long filas = 0;
    long numeroError = 0;
    std::string textoError;
    // How the connection was logged on, for OtraConexion; empty while closed.
    struct Logon {
        DestinoBd destino;
        std::string usuario;
        std::string contrasena;
    };
    std::optional<Logon> logon;
    bool enTransaccion = false;
    long errorEnTransaccion = 0;  // first failure inside the open transaction
    // Where searches read when not here (a standby); null when they read here.
    std::unique_ptr<CRolBusqueda> busqueda;
    // Something may have been committed since the last search was prepared:
    // set by every statement that succeeds outside a read (the cheap, safe
    // side of telling writes apart), taken by ParaBusqueda.
    std::atomic<bool> escrito{false};

    // The state of db.
    static Impl& De(ODatabase& db) { return *db.impl_; }

    // Puts cambio(backend) in the place of the backend, under the connection's
    // lock: cambio receives the current one (null while closed) and may wrap
    // it in a decorator, or unwrap it again. The statements kept prepared are
    // dropped first, as they may belong to a session that goes.
    using Cambio = std::function<std::unique_ptr<CBackend>(std::unique_ptr<CBackend>)>;
    void CambiarBackend(const Cambio& cambio);

    // Records a failure of a statement (also for the transaction) and returns numero.
    int AnotarError(long numero, const std::string& texto);
    void AnotarExito();
    // Status of the checks every statement passes before it runs: an open
    // connection whose backend lets it run. 0, or the error number with its text.
    long Comprobar(std::string& texto);
    // Values of the named parameters, in order; false (and the missing name)
    // when one is not on the connection. Names match regardless of case.
    bool Valores(const std::vector<std::string>& nombres, std::vector<OValor>& valores,
                 std::string& faltante) const;
    // Binds valores to st by name. REQUIRES: valores outlives st.
    static void Enlazar(soci::statement& st, const std::vector<std::string>& nombres,
                        std::vector<OValor>& valores);
    // Runs a statement text directly (transaction control). Throws soci_error.
    void EjecutarDirecto(const std::string& sql);
};
