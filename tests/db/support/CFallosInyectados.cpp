#include "tests/db/support/CFallosInyectados.h"

#include "db/ODatabaseImpl.h"

// The test support's way into the connection's state.
class CAccesoInterno {
public:
    static ODatabase::Impl& De(ODatabase& db) { return *db.impl_; }
};

CFallosInyectados::CFallosInyectados(ODatabase& db, int n, bool tambienSiguientes)
    : db_(db), n_(n), tambienSiguientes_(tambienSiguientes) {
    ODatabase::Impl& impl = CAccesoInterno::De(db_);
    std::lock_guard bloqueo(impl.mutex);
    impl.fallarSentencia = [this] {
        ++sentencias_;
        bool falla = n_ > 0 && (sentencias_ == n_ || (tambienSiguientes_ && sentencias_ > n_));
        fallado_ = fallado_ || falla;
        return falla;
    };
}

CFallosInyectados::~CFallosInyectados() {
    ODatabase::Impl& impl = CAccesoInterno::De(db_);
    std::lock_guard bloqueo(impl.mutex);
    impl.fallarSentencia = nullptr;
}
