#pragma once
// A collection opened from the settings: one connection, logged on with the
// connection values of a settings record, and the fuzzy SQL server installed
// for it. The desktop document holds one for the whole run, each command of
// trazalia-cli one for its own.
//
// The connection values have one source, the record's baseDatos, usuario and
// contrasena: COpciones::ValoresPorDefecto takes them from TRAZALIA_DB_NAME,
// TRAZALIA_DB_USER and TRAZALIA_DB_PASSWORD; the command line's --bd and
// --usuario and the log-on dialog write over them.
//
// Thread: Abrir and Cerrar run on the front end's thread while no search
// runs; the connection serialises the statements of the front end and of the
// search worker.

#include <optional>

#include "db/ODatabase.h"
#include "settings/FalloOperacion.h"

class COpciones;

class CSesion {
public:
    CSesion() = default;
    ~CSesion();  // Cerrar()
    CSesion(const CSesion&) = delete;
    CSesion& operator=(const CSesion&) = delete;

    // Logs on to a Trazalia collection with the record's connection values:
    // an empty name is the installation's default database, created with its
    // schema on first use; any other database must hold the schema. A session
    // already open is closed first. On failure returns why (CausaFallo::
    // BaseDeDatos, the stop icon; the password never appears in it) and the
    // session stays closed.
    // What Abrir does besides logging on.
    enum class Recogida {
        // Removes the temporary groups whose evaluation died.
        GruposHuerfanos,
        // Nothing: the collection is only read (bd comprobar).
        Nada,
    };
    std::optional<FalloOperacion> Abrir(const COpciones& opciones,
                                        Recogida recogida = Recogida::GruposHuerfanos);
    // The same for a database that may hold nothing yet, so that the schema can
    // be installed into it: a SQLite file that does not exist is created.
    // Abrir (not AbrirVacia) also removes, unless told not to, the temporary
    // groups that evaluations whose process died left in the collection
    // (collection/GruposTemporales.h).
    std::optional<FalloOperacion> AbrirVacia(const COpciones& opciones);

    // Ends the fuzzy SQL server's use of the connection (its translations go)
    // and closes it. Harmless when closed.
    void Cerrar();
    bool Abierta() const { return db_.IsOpen(); }

    // True when the record names a PostgreSQL server and holds no password: a
    // front end asks the user for one before Abrir.
    static bool PideContrasena(const COpciones& opciones);

    ODatabase& Bd() { return db_; }

private:
    std::optional<FalloOperacion> Instalar(int estado);

    ODatabase db_;
};
