#pragma once
// The search role of a collection whose searches read on another server than
// its writes (a PostgreSQL collection named by several servers,
// db/postgresql/CRolBusquedaPostgresql.h). Internal to src/db: callers reach
// it through ODatabase::ParaBusqueda, RecuperarBusqueda and db/EstadoRoles.h.

#include <vector>

#include "db/EstadoRoles.h"
#include "db/ODatabase.h"

class CRolBusqueda {
public:
    virtual ~CRolBusqueda() = default;
    // The connection the next search reads on. escrito: the write connection
    // has committed something since the last call, which the search must see.
    virtual ODatabase::ConexionBusqueda Preparar(ODatabase& escritura, bool escrito) = 0;
    // After a search failed on `usada` (a connection Preparar gave): true when
    // it had lost its server and the role could open on another one.
    virtual bool Recuperar(ODatabase& usada) = 0;
    // Which server answers each role, and how far the standby lags.
    virtual std::vector<EstadoRol> Estado(ODatabase& escritura) = 0;
};
