#pragma once
// The few statement texts no backend shares. One implementation per backend.

#include <optional>
#include <string>
#include <string_view>

class DialectoFSQL;

class CDialecto {
public:
    virtual ~CDialecto() = default;
    // "sqlite" or "postgresql": for display only, the texts below carry
    // every difference.
    virtual std::string Nombre() const = 0;
    // True when every statement is a round trip to a server process; false
    // for a database file the process writes itself.
    virtual bool EnServidor() const = 0;
    // "SELECT ... " cut to its first n rows.
    virtual std::string LimitarFilas(const std::string& select, int n) const = 0;
    // Removes every row of a table that only one connection uses at a time.
    virtual std::string VaciarTabla(const std::string& tabla) const = 0;
    // Gives the planner statistics of a working table that every search fills
    // and empties, when it has none yet: PostgreSQL chooses its joins from
    // them, and a table only ever analysed empty (or never) makes it expect a
    // few rows where there are hundreds of thousands. Run once the table is
    // full; nullopt where the engine needs nothing.
    virtual std::optional<std::string> EstadisticasTablaTrabajo(const std::string& tabla) const = 0;
    // The block that calls the fuzzy SQL server with :SSQL, setting :NUMERR.
    virtual std::string LlamadaFSQL2SQL() const = 0;
    // The common cause of a failure in Spanish, from the error number the
    // connection layer recorded (0 when none) and the database's text: a busy
    // or locked database, a read-only one, a full disk, a lost connection, a
    // damaged file, a refused log-on, a cancelled statement (db/TextosFallo.h).
    // nullopt when it is none of these.
    virtual std::optional<std::string> CausaFallo(long numero, const std::string& texto) const = 0;
    // The forms the fuzzy SQL server writes for this backend. Lives as long
    // as this object.
    virtual const DialectoFSQL& Fsql() const = 0;
    // The script that installs Trazalia's schema, the fuzzy SQL server's
    // tables and the dictionary views into an empty database.
    virtual std::string GuionEsquema() const = 0;
    // The change counter's script (CambiosColeccion.h): idempotent.
    virtual std::string GuionCambios() const = 0;
    // The packed points' script (PuntosImagen.h): idempotent.
    virtual std::string GuionPuntosImagen() const = 0;
    // A statement that, inside a transaction, keeps every other writer off
    // Punto until it ends; nullopt where the transaction does so already.
    virtual std::optional<std::string> BloquearPuntos() const = 0;
    // `bytes` as a literal of the binary column type.
    virtual std::string LiteralBinario(std::string_view bytes) const = 0;
    // The table of the groups' analysis settings (AjustesGrupo): idempotent.
    virtual std::string GuionAjustes() const = 0;
    // A SELECT that runs the engine's own integrity check of the whole
    // database, one row per finding in its column "problema" ("ok" alone when
    // it finds nothing); nullopt when the engine has no such check.
    virtual std::optional<std::string> ComprobacionIntegridad() const = 0;
    // A SELECT that succeeds, with no rows, when `tabla` (one of the schema's
    // names) exists, and fails when it does not: also for a working table
    // that a standby may not read.
    virtual std::string ExisteTabla(const std::string& tabla) const = 0;
    // A SELECT of every trigger on the schema's tables: columns "nombre" and
    // "tabla" (the table's name as the catalog keeps it).
    virtual std::string ConsultaDisparadores() const = 0;
    // A condition true when `columna` holds something other than a number
    // (SQLite keeps a text in a numeric column; PostgreSQL cannot, and only
    // a NULL is then no number).
    virtual std::string NoNumerico(const std::string& columna) const = 0;
    // Rebuilds every index of `tabla`, one of the schema's own names.
    virtual std::string ReconstruirIndices(const std::string& tabla) const = 0;
    // A statement that folds what the write-ahead log holds back into the
    // database file without waiting for readers, so that a long batch of
    // writes does not grow the log; nullopt where the server does it itself.
    virtual std::optional<std::string> PuntoDeControl() const = 0;
    // A SELECT of one integer no smaller than the bytes of `tabla`'s values,
    // as far as the engine stores them whole; cheap, and loose: for sizing
    // what a read of the table fills, not for counting. NULL or 0 when the
    // table is missing.
    virtual std::string CotaBytesTabla(const std::string& tabla) const = 0;
};
