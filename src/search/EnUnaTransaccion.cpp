/*
 * Runs trabajo in an inner scope, so the transaction object is destroyed before any second run
 * starts.
 */
#include "search/EnUnaTransaccion.h"

#include "db/COTransaccion.h"

void EnUnaTransaccion(ODatabase& db, const std::function<void()>& trabajo) {
    {
        COTransaccion transaccion(db);
        if (transaccion.Iniciada()) {
            trabajo();
            if (transaccion.Commit() == 0) return;
        }
    }
    trabajo();
}
