#pragma once
// Which database a log-on name designates.

#include <string>

struct DestinoBd {
    enum class Tipo { Sqlite, Postgresql, Invalido };
    Tipo tipo = Tipo::Invalido;
    // The SQLite file path, or the PostgreSQL URI / keyword string as given.
    std::string texto;
    // The installation's default SQLite file: created with its schema on first use.
    bool crearSiFalta = false;
    std::string motivo;  // why it is invalid
};

// Empty name: TRAZALIA_DEFAULT_DB when set, else trazalia.db in
// $XDG_DATA_HOME/trazalia/ (else ~/.local/share/trazalia/). A postgresql:// or
// postgres:// URI, or a "keyword=value ..." string starting with a libpq
// keyword (host, port, dbname, user, service...), is PostgreSQL; anything else
// is a SQLite file path.
DestinoBd ResolverDestino(const std::string& baseDatos);
