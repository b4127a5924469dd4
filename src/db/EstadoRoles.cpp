#include "db/EstadoRoles.h"

#include "db/Backends.h"
#include "db/ODatabaseImpl.h"

std::vector<EstadoRol> EstadoRoles(ODatabase& db) {
    ODatabase::Impl& impl = ODatabase::Impl::De(db);
    if (!db.IsOpen() || !impl.logon) return {};
    if (impl.busqueda) return impl.busqueda->Estado(db);
    return {EstadoConexionUnica(db, impl.logon->destino, "Escrituras y búsquedas")};
}
