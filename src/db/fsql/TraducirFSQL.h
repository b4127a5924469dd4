#pragma once
// The system's call of the fuzzy SQL server: FSQL text in, SQL text out.

#include <string>

class ODatabase;

// 1. Adds the parameters "SSQL" (the FSQL text) and "NUMERR" (0).
// 2. Executes the dialect's block that sets NUMERR to FSQL2SQL(:SSQL).
// 3. Reads NUMERR and removes both parameters.
// 4. Reads the connection's FSQL_QUERY rows in INDICE order and appends one
//    blank and the row's ATRIBUTO for each.
// 5. Ends the server's use (FSQL_FIN): the rows read are removed.
// Returns true with *sql set (it begins with a blank); false when the block
// fails, NUMERR is not 0, or the translation cannot be read back.
// REQUIRES: InstalarServidorFSQL(db) (db/fsql/ServidorFSQL.h) was called.
bool TraducirFSQL(ODatabase& db, const std::string& fsql, std::string* sql);
