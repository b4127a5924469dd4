#include "db/postgresql/CCancelacionPostgresql.h"

// A request that cannot be sent changes nothing: the query runs on, as it
// would have without it.
void CCancelacionPostgresql::Cancelar() {
    char error[256];
    if (peticion_) PQcancel(peticion_, error, sizeof error);
}
