/*
 * Answers from the first source that applies: nothing while closed, the search role's own report,
 * the PostgreSQL server, or the SQLite file named at log-on.
 */
#include "db/EstadoRoles.h"

#include "db/CDialecto.h"
#include "db/ODatabaseImpl.h"
#include "db/postgresql/EstadoPostgresql.h"

std::vector<EstadoRol> EstadoRoles(ODatabase& db) {
    ODatabase::Impl& impl = ODatabase::Impl::De(db);
    if (!db.IsOpen() || !impl.logon) return {};
    if (impl.busqueda) return impl.busqueda->Estado(db);
    constexpr const char* kAmbos = "Escrituras y búsquedas";
    if (db.Dialecto().Nombre() == "postgresql") return {EstadoServidor(db, kAmbos, nullptr)};
    return {EstadoRol{kAmbos, impl.logon->destino.texto, false, {}, {}, ""}};
}
