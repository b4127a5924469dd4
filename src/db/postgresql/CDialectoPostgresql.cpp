#include "db/postgresql/CDialectoPostgresql.h"

#include "db/GuionesEsquema.h"
#include "db/PuntosEmpaquetados.h"
#include "db/postgresql/CausaFalloPostgresql.h"

std::string CDialectoPostgresql::Nombre() const { return "postgresql"; }

std::optional<std::string> CDialectoPostgresql::CausaFallo(long numero,
                                                           const std::string& texto) const {
    return CausaFalloPostgresql(numero, texto);
}

// TRUNCATE keeps the column statistics, so once is enough; the check costs a
// catalog lookup. A user who does not own the table gets a warning, not an
// error. `tabla` is one of the schema's own names.
std::optional<std::string> CDialectoPostgresql::EstadisticasTablaTrabajo(
    const std::string& tabla) const {
    return "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_stats WHERE schemaname = "
           "current_schema() AND tablename = lower('" +
           tabla + "')) THEN ANALYZE " + tabla + "; END IF; END $$";
}

// A DELETE leaves the rows dead in the heap until a vacuum, and a search
// empties its working tables dozens of times: every later scan read them.
std::string CDialectoPostgresql::VaciarTabla(const std::string& tabla) const {
    return "TRUNCATE " + tabla;
}

std::string CDialectoPostgresql::LimitarFilas(const std::string& select, int n) const {
    return select + " FETCH FIRST " + std::to_string(n) + " ROWS ONLY";
}

// The fuzzy server runs in this process; the block is the key under which it
// is registered on the connection, the same text on every backend so that a
// registration survives a log-on to another kind of database.
std::string CDialectoPostgresql::LlamadaFSQL2SQL() const {
    return "BEGIN :NUMERR := FSQL_PKG.FSQL2SQL(:SSQL); END;";
}

std::string CDialectoPostgresql::GuionCambios() const { return GuionCambiosPostgresql(); }

std::string CDialectoPostgresql::GuionAjustes() const { return GuionAjustesPostgresql(); }

std::string CDialectoPostgresql::GuionEsquema() const { return GuionEsquemaPostgresql(); }

std::string CDialectoPostgresql::GuionPuntosImagen() const { return GuionPuntosImagenPostgresql(); }

// The transaction's advisory lock keeps off other registrations only; a
// deletion or a statement of another tool would still change Punto.
std::optional<std::string> CDialectoPostgresql::BloquearPuntos() const {
    return "LOCK TABLE Punto IN SHARE MODE";
}

std::string CDialectoPostgresql::LiteralBinario(std::string_view bytes) const {
    return "'\\x" + Hexadecimal(bytes) + "'::bytea";
}

// PostgreSQL has no built-in check of a whole database: the amcheck extension
// checks indexes, and a collection cannot count on it being installed.
std::optional<std::string> CDialectoPostgresql::ComprobacionIntegridad() const {
    return std::nullopt;
}

// The name is resolved when the text is parsed, without reading the table: a
// standby refuses to read an unlogged one (the working tables), yet it exists.
std::string CDialectoPostgresql::ExisteTabla(const std::string& tabla) const {
    return "SELECT 1 WHERE '" + tabla + "'::regclass IS NULL";
}

std::string CDialectoPostgresql::ConsultaDisparadores() const {
    return "SELECT t.tgname::text AS nombre, c.relname::text AS tabla FROM pg_trigger t JOIN "
           "pg_class c ON c.oid = t.tgrelid WHERE NOT t.tgisinternal AND c.relnamespace = (SELECT "
           "n.oid FROM pg_namespace n WHERE n.nspname = current_schema()) ORDER BY 1";
}

std::string CDialectoPostgresql::NoNumerico(const std::string& columna) const {
    return columna + " IS NULL";
}

std::string CDialectoPostgresql::ReconstruirIndices(const std::string& tabla) const {
    return "REINDEX TABLE " + tabla;
}

// The server checkpoints its own log.
std::optional<std::string> CDialectoPostgresql::PuntoDeControl() const { return std::nullopt; }

// The table's files on disk (TOAST included): a value stored compressed may
// take more once read. NULL, not a failure that would end a transaction,
// when there is no such table.
std::string CDialectoPostgresql::CotaBytesTabla(const std::string& tabla) const {
    return "SELECT pg_table_size(to_regclass('" + tabla + "'))";
}
