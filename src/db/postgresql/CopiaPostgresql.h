#pragma once
// A query's rows read as COPY ... TO STDOUT: the server streams them, with no
// cursor round trips and no result held whole by libpq. In the binary format
// when every column's type allows (text, varchar, bytea and the like for the
// text columns, smallint, integer or bigint for the integer ones), else as
// text; the values read are the same, except that a bytea arrives as its
// bytes in binary and in hexadecimal ("\x...") as text.

#include <libpq-fe.h>

#include <string>

#include "db/FilaCruda.h"

// Throws soci::postgresql_soci_error when the server refuses the query or
// sends what is not a copy of rows of this shape; the connection can be used
// again either way, and also when alLeer throws.
void LeerCopiaPostgresql(PGconn* conexion, const std::string& sql, FormaFilas forma,
                         const AlLeerFila& alLeer);
