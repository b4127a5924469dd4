#include "db/sqlite/CDialectoSqlite.h"

#include "db/GuionesEsquema.h"
#include "db/PuntosEmpaquetados.h"
#include "db/sqlite/CausaFalloSqlite.h"

std::string CDialectoSqlite::Nombre() const { return "sqlite"; }

std::optional<std::string> CDialectoSqlite::CausaFallo(long numero,
                                                       const std::string& texto) const {
    return CausaFalloSqlite(numero, texto);
}

// Its planner takes the indexes these queries need without statistics.
std::optional<std::string> CDialectoSqlite::EstadisticasTablaTrabajo(const std::string&) const {
    return std::nullopt;
}

std::string CDialectoSqlite::LimitarFilas(const std::string& select, int n) const {
    return select + " LIMIT " + std::to_string(n);
}

// SQLite truncates a table on a DELETE without WHERE by itself.
std::string CDialectoSqlite::VaciarTabla(const std::string& tabla) const {
    return "DELETE FROM " + tabla;
}

// The fuzzy server runs in this process; the block is the key under which it
// is registered on the connection, the same text on every backend so that a
// registration survives a log-on to another kind of database.
std::string CDialectoSqlite::LlamadaFSQL2SQL() const {
    return "BEGIN :NUMERR := FSQL_PKG.FSQL2SQL(:SSQL); END;";
}

std::string CDialectoSqlite::GuionCambios() const { return GuionCambiosSqlite(); }

std::string CDialectoSqlite::GuionAjustes() const { return GuionAjustesSqlite(); }

std::string CDialectoSqlite::GuionEsquema() const { return GuionEsquemaSqlite(); }

std::string CDialectoSqlite::GuionPuntosImagen() const { return GuionPuntosImagenSqlite(); }

// A transaction here begins IMMEDIATE: it is the only writer already.
std::optional<std::string> CDialectoSqlite::BloquearPuntos() const { return std::nullopt; }

std::string CDialectoSqlite::LiteralBinario(std::string_view bytes) const {
    return "X'" + Hexadecimal(bytes) + "'";
}

std::optional<std::string> CDialectoSqlite::ComprobacionIntegridad() const {
    return "SELECT integrity_check AS problema FROM pragma_integrity_check";
}

std::string CDialectoSqlite::ExisteTabla(const std::string& tabla) const {
    return "SELECT 1 FROM " + tabla + " WHERE 1 = 0";
}

std::string CDialectoSqlite::ConsultaDisparadores() const {
    return "SELECT name AS nombre, tbl_name AS tabla FROM sqlite_schema WHERE type = 'trigger' "
           "ORDER BY name";
}

std::string CDialectoSqlite::NoNumerico(const std::string& columna) const {
    return "typeof(" + columna + ") NOT IN ('integer', 'real')";
}

std::string CDialectoSqlite::ReconstruirIndices(const std::string& tabla) const {
    return "REINDEX " + tabla;
}

// PASSIVE never waits for a reader: a search that reads meanwhile keeps its
// snapshot, and the next checkpoint takes what it held back.
std::optional<std::string> CDialectoSqlite::PuntoDeControl() const {
    return "PRAGMA wal_checkpoint(PASSIVE)";
}

// The whole file: SQLite has no cheap size of one table.
std::string CDialectoSqlite::CotaBytesTabla(const std::string&) const {
    return "SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size()";
}
