#pragma once
// The connection layer: the few database operations Trazalia relies on, over
// SOCI's sqlite3 and postgresql backends. Failures are statuses, never
// exceptions: every SOCI or standard exception stops inside this layer.
//
// Thread safety: one ODatabase may be used from the dialog thread and the
// search worker at once; every call is serialised on the connection's mutex.
// An ODynaset holds that mutex only inside its own calls.

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "db/OParameterCollection.h"

class CDialecto;
class ODynaset;

class ODatabase {
public:
    static constexpr int kLogonFallido = 101;

    ODatabase();
    ~ODatabase();
    ODatabase(const ODatabase&) = delete;
    ODatabase& operator=(const ODatabase&) = delete;

    // Logs on. baseDatos selects the backend: empty = the installation's default
    // database (TRAZALIA_DEFAULT_DB, else the embedded SQLite file in the user's
    // data folder, created with its schema on first use); a path = a SQLite
    // collection; a postgresql:// URI or a libpq keyword string = PostgreSQL
    // with usuario and contrasena. Returns 0, or kLogonFallido (also for a
    // database without the schema). The password never appears in any text.
    int Open(const std::string& baseDatos, const std::string& usuario,
             const std::string& contrasena);
    // Opens without requiring the schema (used by the schema installer).
    int OpenSinEsquema(const std::string& baseDatos, const std::string& usuario,
                       const std::string& contrasena);
    void Close();
    bool IsOpen() const;

    // Executes one statement with the connection's parameters bound by name
    // (":NOMBRE"). Committed at once unless a COTransaccion is open. Returns 0
    // or the error number (also readable from ErrorNumber()).
    int ExecuteSQL(const std::string& sql);
    long GetRowsProcessed() const;
    long ErrorNumber() const;
    std::string GetErrorText() const;

    OParameterCollection& GetParameters();
    const CDialecto& Dialecto() const;

    // A block text that runs in this process instead of the database: used to
    // call the fuzzy SQL server the way the system calls a stored procedure.
    using Procedimiento = std::function<int(ODatabase&)>;
    void RegistrarProcedimiento(const std::string& bloque, Procedimiento proc);

private:
    friend class ODynaset;
    friend class COTransaccion;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
