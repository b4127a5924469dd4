/*
 * Makes a connection fail on demand by swapping its backend for a CBackendConFallos whose callback
 * asks Falla. That callback holds a pointer to this object, so the destructor must take the
 * wrapper out again.
 */
#include "tests/db/support/CFallosInyectados.h"

#include "db/ODatabaseImpl.h"
#include "tests/db/support/CBackendConFallos.h"

CFallosInyectados::CFallosInyectados(ODatabase& db, int n, bool tambienSiguientes)
    : db_(db), n_(n), tambienSiguientes_(tambienSiguientes) {
    ODatabase::Impl::De(db_).CambiarBackend([this](std::unique_ptr<CBackend> real) {
        if (!real) return real;
        auto envoltorio = std::make_unique<CBackendConFallos>(
            std::move(real), [this](std::string* texto) -> long {
                if (!Falla()) return 0;
                *texto = "Fallo provocado en la sentencia.";
                return kErrorInyectado;
            });
        // Kept before ownership moves to db, so that the destructor can recognise this very
        // wrapper.
        backend_ = envoltorio.get();
        return std::unique_ptr<CBackend>(std::move(envoltorio));
    });
}

// Unwraps only our own decorator: after a Close or a new log-on, db's
// backend is another one, and ours went with the old connection.
CFallosInyectados::~CFallosInyectados() {
    ODatabase::Impl::De(db_).CambiarBackend([this](std::unique_ptr<CBackend> actual) {
        auto* propio = dynamic_cast<CBackendConFallos*>(actual.get());
        // The type alone is not enough, since another injector on the same db installs the same
        // class. Nested injectors must therefore be destroyed in reverse order of creation.
        if (propio == nullptr || propio != backend_) return actual;
        return propio->Soltar();
    });
}

bool CFallosInyectados::Falla() {
    ++sentencias_;
    // With n_ = 3, statements 1 and 2 pass and 3 fails; 4 passes again unless tambienSiguientes_
    // is set.
    const bool falla = n_ > 0 && (sentencias_ == n_ || (tambienSiguientes_ && sentencias_ > n_));
    fallado_ = fallado_ || falla;
    return falla;
}
