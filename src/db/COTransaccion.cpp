/*
 * Opens, commits and rolls back a transaction through the backend, keeping the connection's
 * enTransaccion flag in step. The constructor locks the connection and starts, Commit ends the
 * work either way, and the destructor rolls back what Commit never reached. The object's own two
 * flags decide which of them must act.
 */
#include "db/COTransaccion.h"

#include "db/ErrorSoci.h"
#include "db/ODatabase.h"
#include "db/ODatabaseImpl.h"
#include "db/Soci.h"

namespace {

void Deshacer(ODatabase::Impl& base) {
    try {
        base.EjecutarDirecto("ROLLBACK");
    } catch (const soci::soci_error&) {
        // The transaction is gone either way: the server ended it or the link dropped.
    }
    base.enTransaccion = false;
}

}  // namespace

// The connection's lock is held from here to the destructor, so that another
// thread's statements cannot slip into this transaction.
COTransaccion::COTransaccion(ODatabase& db) : db_(db) {
    ODatabase::Impl& base = ODatabase::Impl::De(db_);
    base.mutex.lock();
    // Returns with the lock held, as the destructor unlocks in every case. iniciada_ stays false,
    // so a nested object neither commits nor rolls back the outer transaction.
    if (!base.backend || base.enTransaccion) return;
    try {
        for (const auto& sentencia : base.backend->InicioTransaccionExclusiva())
            base.EjecutarDirecto(sentencia);
    } catch (const soci::soci_error& e) {
        base.AnotarError(base.backend->NumeroError(e), TextoError(e));
        // An earlier opening statement may already have run, so a partial start is rolled back
        // too.
        Deshacer(base);
        return;
    }
    base.enTransaccion = true;
    base.errorEnTransaccion = 0;
    iniciada_ = true;
}

COTransaccion::~COTransaccion() {
    ODatabase::Impl& base = ODatabase::Impl::De(db_);
    if (iniciada_ && !terminada_ && base.backend) Deshacer(base);
    base.mutex.unlock();
}

int COTransaccion::Commit() {
    ODatabase::Impl& base = ODatabase::Impl::De(db_);
    if (!iniciada_ || terminada_ || !base.backend)
        return base.AnotarError(ODatabase::kErrorTransaccion, "No hay transacción abierta.");
    // Set before the outcome is known: each path below ends the transaction itself, and the
    // destructor must not roll back again.
    terminada_ = true;
    long fallo = base.errorEnTransaccion;
    std::string texto;
    // Skipped when a statement has already failed; texto then stays empty and the general message
    // is used.
    if (fallo == 0) fallo = base.Comprobar(texto);
    if (fallo != 0) {
        Deshacer(base);
        return base.AnotarError(
            fallo, texto.empty() ? "Transacción deshecha: falló una sentencia." : texto);
    }
    try {
        base.EjecutarDirecto("COMMIT");
    } catch (const soci::soci_error& e) {
        long numero = base.backend->NumeroError(e);
        std::string motivo = TextoError(e);
        Deshacer(base);
        return base.AnotarError(numero, motivo);
    }
    base.enTransaccion = false;
    base.AnotarExito();
    base.escrito = true;
    return 0;
}
