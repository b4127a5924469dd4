#pragma once
// Many small statements of one step in a single transaction: a commit per
// statement is what a search would otherwise spend its time on.

#include <functional>

class ODatabase;

// Runs `trabajo`, which touches only the database, inside one transaction.
// When one of its statements fails, the transaction is rolled back and
// `trabajo` runs again statement by statement, so a refused statement is
// skipped and the rest stands, as without a transaction. Inside an open
// transaction it simply runs.
void EnUnaTransaccion(ODatabase& db, const std::function<void()>& trabajo);
