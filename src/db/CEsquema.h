#pragma once
// Presence and installation of Trazalia's schema on a connection: the six
// tables, the change counter, the groups' analysis settings, the fuzzy SQL server's FSQL_QUERY and
// FAM with the installed margins, USERENV('SESSIONID') and the views user_objects and
// user_tab_columns.

class ODatabase;

class CEsquema {
public:
    static constexpr int kEsquemaPresente = 100010;

    // Every table, view and the session function answer.
    static bool Presente(ODatabase& db);
    // None of the tables exists.
    static bool Vacia(ODatabase& db);
    // Installs everything, all or nothing, into a database that holds none of
    // the tables, then gives it a collection's settings (SQLite: WAL). Returns 0, kEsquemaPresente
    // when one of them exists (nothing is changed), or the database's error number (text on the
    // connection).
    static int Instalar(ODatabase& db);
};
