#pragma once
// Which server answers each role of a collection (bd estado): writes, and
// searches, which may read on a standby of a PostgreSQL collection named by
// several servers, with how far that standby lags.

#include <optional>
#include <string>
#include <vector>

class ODatabase;

struct EstadoRol {
    // "Escrituras", "Búsquedas", or "Escrituras y búsquedas" when one
    // connection does both.
    std::string rol;
    // "host:puerto", or the SQLite file; empty when no server answers.
    std::string servidor;
    bool replica = false;  // a hot standby: it replays a primary's WAL
    // A standby's lag: the WAL it has still to replay (behind the primary
    // where the primary answers, else behind what it has received), and the
    // seconds since the last transaction it replayed, 0 when it is level.
    std::optional<long long> retrasoBytes;
    std::optional<double> retrasoSegundos;
    std::string nota;  // why no server answers, or what the role does instead
};

// The roles of db's log-on; empty while it is closed.
std::vector<EstadoRol> EstadoRoles(ODatabase& db);
