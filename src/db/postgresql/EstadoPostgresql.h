#pragma once
// What a PostgreSQL server says of its place in replication: its address,
// whether it is a standby, and how far its replay lags.

#include <optional>
#include <string>

#include "db/EstadoRoles.h"

class ODatabase;

// A WAL position ("16/B374D848") as a number; nullopt when it is not one.
std::optional<unsigned long long> PosicionWal(const std::string& lsn);

// The write connection's WAL position now; nullopt when it is not on a
// primary (a standby stands in for it) or does not answer.
std::optional<std::string> PosicionEscrita(ODatabase& escritura);

// True when db's server has replayed up to lsn, or is no standby at all.
bool HaAplicado(ODatabase& db, const std::string& lsn);

// True when db's connection to its server is gone.
bool ConexionPerdida(ODatabase& db);

// db's server for the role `rol`; its lag behind `principal` when that
// connection is on the primary, else behind what db's server has received.
EstadoRol EstadoServidor(ODatabase& db, const std::string& rol, ODatabase* principal);
