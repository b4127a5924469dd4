/*
 * Each function picks the SQLite or the PostgreSQL side from destino.tipo, and the rest of the
 * connection layer works through the interfaces returned. Only the PostgreSQL type is tested for
 * when opening or choosing a dialect, so every other type takes the SQLite path there. With no
 * connection, the SQLite dialect and file lock answer.
 */
#include "db/Backends.h"

#include <filesystem>
#include <system_error>

#include "db/CBackend.h"
#include "db/CRolBusqueda.h"
#include "db/EstadoRoles.h"
#include "db/postgresql/CDialectoPostgresql.h"
#include "db/postgresql/EstadoPostgresql.h"
#include "db/sqlite/CBloqueoFicheroSqlite.h"
#include "db/sqlite/CDialectoSqlite.h"

std::unique_ptr<CBackend> AbrirBackend(const DestinoBd& destino, bool crearArchivo,
                                       const std::string& usuario, const std::string& contrasena,
                                       std::string* motivo) {
    if (destino.tipo == DestinoBd::Tipo::Postgresql)
        return AbrirPostgresql(destino.texto, usuario, contrasena);
    std::error_code error;
    // With the error_code overload, a path that cannot be examined counts as missing instead of
    // throwing.
    if (!std::filesystem::exists(destino.texto, error)) {
        if (!crearArchivo) {
            *motivo = "No existe el archivo de base de datos " + destino.texto + ".";
            return nullptr;
        }
        auto carpeta = std::filesystem::path(destino.texto).parent_path();
        // A bare name such as "datos.db" has an empty parent path, and there is no folder to
        // create.
        if (!carpeta.empty()) std::filesystem::create_directories(carpeta, error);
    }
    return AbrirSqlite(destino.texto);
}

const CDialecto& DialectoDe(const DestinoBd& destino) {
    // Built once, on the first call, and kept until the process ends, so callers may hold the
    // reference.
    static const CDialectoPostgresql postgresql;
    if (destino.tipo == DestinoBd::Tipo::Postgresql) return postgresql;
    return DialectoSinConexion();
}

const CDialecto& DialectoSinConexion() {
    static const CDialectoSqlite sqlite;
    return sqlite;
}

std::unique_ptr<CBloqueoBusqueda> BloqueoSinConexion(ODatabase& db) {
    return std::make_unique<CBloqueoFicheroSqlite>(db);
}

bool SoloEstaConexion(const DestinoBd& destino) {
    // ":memory:" must be the whole text, while "mode=memory" may stand anywhere, as in
    // "file:x?mode=memory".
    return destino.tipo == DestinoBd::Tipo::Sqlite &&
           (destino.texto == ":memory:" || destino.texto.find("mode=memory") != std::string::npos);
}

std::unique_ptr<CRolBusqueda> RolBusquedaDe(const DestinoBd& destino, const std::string& usuario,
                                            const std::string& contrasena) {
    if (destino.tipo != DestinoBd::Tipo::Postgresql) return nullptr;
    return RolBusquedaPostgresql(destino.texto, usuario, contrasena);
}

EstadoRol EstadoConexionUnica(ODatabase& db, const DestinoBd& destino, const std::string& rol) {
    if (destino.tipo == DestinoBd::Tipo::Postgresql) return EstadoServidor(db, rol, nullptr);
    return EstadoRol{rol, destino.texto, false, {}, {}, ""};
}
