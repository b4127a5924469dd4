#include "db/postgresql/CBloqueoAsesorPostgresql.h"

#include "db/ODatabase.h"
#include "db/ODynaset.h"

namespace {

// The lock's key in the database's two-number advisory key space: Trazalia's
// number and the working table PuntoCons that the connection's search path
// reaches (its oid, moved into the int4 range). Collections in different
// schemas of one database have their own working tables, and so their own
// reservations.
constexpr const char* kClave =
    "754219386, ('PuntoCons'::regclass::oid::bigint - 2147483648)::integer";

}  // namespace

CBloqueoAsesorPostgresql::CBloqueoAsesorPostgresql(ODatabase& db) : db_(db) {}

CBloqueoAsesorPostgresql::~CBloqueoAsesorPostgresql() { Liberar(); }

CBloqueoBusqueda::Estado CBloqueoAsesorPostgresql::Reservar(std::string* error) {
    if (reservada_) return Estado::Reservada;
    ODynaset cursor;
    if (cursor.Open(db_, std::string("SELECT CASE WHEN pg_try_advisory_lock(") + kClave +
                             ") THEN 1 ELSE 0 END AS Reservada") != 0) {
        *error = cursor.GetErrorText();
        return Estado::Fallo;
    }
    int reservada = 0;
    cursor.GetFieldValue("Reservada", &reservada);
    reservada_ = reservada == 1;
    return reservada_ ? Estado::Reservada : Estado::Ocupada;
}

void CBloqueoAsesorPostgresql::Liberar() {
    if (!reservada_) return;
    reservada_ = false;
    ODynaset cursor;
    cursor.Open(db_, std::string("SELECT pg_advisory_unlock(") + kClave + ") AS Liberada");
}
