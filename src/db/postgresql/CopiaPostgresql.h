#pragma once
// A query's rows read as COPY ... TO STDOUT: the server streams them as text
// lines, with no cursor round trips and no result held whole by libpq.

#include <libpq-fe.h>

#include <string>

#include "db/FilaCruda.h"

// Throws soci::postgresql_soci_error when the server refuses the query; the
// connection is left idle either way.
void LeerCopiaPostgresql(PGconn* conexion, const std::string& sql, FormaFilas forma,
                         const AlLeerFila& alLeer);
