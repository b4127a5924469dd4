/*
 * Gives SQLite's side of what the program asks of a database dialect. The methods are const and
 * take no connection: they hand back SQL text, scripts or facts, and running them is the caller's
 * work. The fuzzy SQL forms are kept in a separate object, reached through Fsql().
 */
#pragma once

#include "db/CDialecto.h"
#include "db/sqlite/DialectoFSQLSqlite.h"

class CDialectoSqlite : public CDialecto {
public:
    std::string Nombre() const override;
    /* SQLite is a library inside the process and reads the database file itself. */
    bool EnServidor() const override { return false; }
    std::string LimitarFilas(const std::string& select, int n) const override;
    std::string VaciarTabla(const std::string& tabla) const override;
    std::optional<std::string> EstadisticasTablaTrabajo(const std::string& tabla) const override;
    std::string LlamadaFSQL2SQL() const override;
    std::optional<std::string> CausaFallo(long numero, const std::string& texto) const override;
    /* The reference is to a member, so it must not be kept beyond this dialect's life. */
    const DialectoFSQL& Fsql() const override { return fsql_; }
    std::string GuionEsquema() const override;
    std::string GuionCambios() const override;
    std::string GuionPuntosImagen() const override;
    std::optional<std::string> BloquearPuntos() const override;
    std::string LiteralBinario(std::string_view bytes) const override;
    std::string GuionAjustes() const override;
    std::optional<std::string> ComprobacionIntegridad() const override;
    std::string ExisteTabla(const std::string& tabla) const override;
    std::string ConsultaDisparadores() const override;
    std::string NoNumerico(const std::string& columna) const override;
    std::string ReconstruirIndices(const std::string& tabla) const override;
    std::optional<std::string> PuntoDeControl() const override;
    std::string CotaBytesTabla(const std::string& tabla) const override;

private:
    DialectoFSQLSqlite fsql_;
};
