/*
 * Asks a server, through queries of one value each, where it stands in the WAL, and turns the
 * answers into yes/no checks and a lag. Texto runs each query and folds failure, no row and an
 * empty value into nullopt, so callers handle one kind of missing answer. PosicionWal makes
 * positions comparable as numbers. PosicionEscrita's result on the write connection is in the form
 * HaAplicado takes for another connection.
 */
#include "db/postgresql/EstadoPostgresql.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstdio>

#include "db/ODatabaseImpl.h"
#include "db/ODynaset.h"
#include "db/postgresql/CBackendPostgresql.h"

namespace {

// Null when db runs on another kind of backend; the backend still belongs to db.
CBackendPostgresql* Backend(ODatabase& db) {
    return dynamic_cast<CBackendPostgresql*>(ODatabase::Impl::De(db).backend.get());
}

// The select must name its column v.
std::optional<std::string> Texto(ODatabase& db, const std::string& select) {
    ODynaset fila;
    std::string valor;
    if (fila.Open(db, select) != 0 || fila.IsEOF() || fila.GetFieldValue("v", &valor) != 0 ||
        valor.empty())
        return std::nullopt;
    return valor;
}

}  // namespace

std::optional<unsigned long long> PosicionWal(const std::string& lsn) {
    unsigned int alta = 0;
    unsigned int baja = 0;
    char resto = 0;
    // A trailing character fills resto and makes the count 3, so "1/10x" is refused, while "1/10"
    // gives 2^32 + 16 = 4294967312.
    if (std::sscanf(lsn.c_str(), "%X/%X%c", &alta, &baja, &resto) != 2) return std::nullopt;
    return (static_cast<unsigned long long>(alta) << 32) | baja;
}

std::optional<std::string> PosicionEscrita(ODatabase& escritura) {
    // The CASE matters: pg_current_wal_lsn() raises an error during recovery.
    auto lsn = Texto(escritura,
                     "SELECT CASE WHEN pg_is_in_recovery() THEN NULL "
                     "ELSE pg_current_wal_lsn()::text END AS v");
    if (lsn && !PosicionWal(*lsn)) return std::nullopt;
    return lsn;
}

// The position goes into the text only once read back as one: it came from a
// server, and holds nothing but hex digits and a slash.
bool HaAplicado(ODatabase& db, const std::string& lsn) {
    if (!PosicionWal(lsn)) return false;
    // An unanswered query compares unequal to "si", so it counts as not applied.
    return Texto(db, "SELECT CASE WHEN NOT pg_is_in_recovery() OR pg_last_wal_replay_lsn() >= '" +
                         lsn + "'::pg_lsn THEN 'si' ELSE 'no' END AS v") == "si";
}

bool ConexionPerdida(ODatabase& db) {
    CBackendPostgresql* backend = Backend(db);
    return !backend || PQstatus(backend->ConexionNativa()) == CONNECTION_BAD;
}

EstadoRol EstadoServidor(ODatabase& db, const std::string& rol, ODatabase* principal) {
    EstadoRol estado;
    estado.rol = rol;
    CBackendPostgresql* backend = Backend(db);
    if (!backend) return estado;
    estado.servidor = backend->Servidor();
    estado.replica = Texto(db, "SELECT pg_is_in_recovery()::text AS v") == "true";
    if (!estado.replica) return estado;
    const auto aplicada = Texto(db, "SELECT pg_last_wal_replay_lsn()::text AS v");
    auto referencia = principal ? PosicionEscrita(*principal) : std::nullopt;
    if (!referencia) referencia = Texto(db, "SELECT pg_last_wal_receive_lsn()::text AS v");
    const auto hasta = referencia ? PosicionWal(*referencia) : std::nullopt;
    const auto desde = aplicada ? PosicionWal(*aplicada) : std::nullopt;
    // The positions are unsigned and read at different moments: without the comparison, a replay
    // already past the reference would wrap to a huge lag.
    if (hasta && desde) estado.retrasoBytes = *hasta > *desde ? *hasta - *desde : 0;
    // With nothing left to replay the delay is zero; the time since the last replayed transaction
    // would keep growing while the primary is idle.
    if (estado.retrasoBytes == 0) {
        estado.retrasoSegundos = 0.0;
    } else if (const auto segundos =
                   Texto(db,
                         "SELECT extract(epoch FROM now() - pg_last_xact_replay_timestamp())::text "
                         "AS v")) {
        // from_chars reads the server's point whatever the process's locale.
        double valor = 0;
        if (std::from_chars(segundos->data(), segundos->data() + segundos->size(), valor).ec ==
            std::errc())
            estado.retrasoSegundos = valor;
    }
    return estado;
}
