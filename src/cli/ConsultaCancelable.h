#pragma once
// Runs a command's database work with Ctrl-C and SIGTERM as its cancel: the
// statement running on the connection is cancelled (a PostgreSQL server stops
// the query), so that nothing keeps running after the command has gone.

#include <functional>

class ODatabase;

// Runs trabajo, which uses db, on a thread of its own and waits for it.
// SIGINT or SIGTERM meanwhile cancels db's running statement, again every
// little while until trabajo ends (a signal may come before the statement
// starts). Returns true when a signal came.
bool EjecutarCancelable(ODatabase& db, const std::function<void()>& trabajo);
