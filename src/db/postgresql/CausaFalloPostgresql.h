#pragma once
// PostgreSQL's failure table: the common cause of a failure from its SQLSTATE
// (as db/postgresql/Sqlstate.h numbers it), or, for a failure without one
// (a log-on, a dropped link: numero 0 or kSinSqlstate), from libpq's text;
// a write refused for want of a primary (ODatabase::kErrorSinPrincipal).

#include <optional>
#include <string>

std::optional<std::string> CausaFalloPostgresql(long numero, const std::string& texto);
