/*
 * Wraps a real backend so that a test can make chosen statements fail. Calls go straight through
 * to real_, except AntesDeSentencia, where fallo_ decides first. The wrapper owns real_ until
 * Soltar moves it out; after that a forwarded call would dereference a null pointer.
 */
#include "tests/db/support/CBackendConFallos.h"

#include "db/CBloqueoBusqueda.h"
#include "db/CCancelacion.h"

CBackendConFallos::CBackendConFallos(std::unique_ptr<CBackend> real, Fallo fallo)
    : real_(std::move(real)), fallo_(std::move(fallo)) {}

soci::session& CBackendConFallos::Sesion() { return real_->Sesion(); }

const CDialecto& CBackendConFallos::Dialecto() const { return real_->Dialecto(); }

std::vector<std::string> CBackendConFallos::InicioTransaccionExclusiva() const {
    return real_->InicioTransaccionExclusiva();
}

bool CBackendConFallos::PreparacionLocal() const { return real_->PreparacionLocal(); }

void CBackendConFallos::Terminar(soci::statement& sentencia) { real_->Terminar(sentencia); }

// The script is handed over whole; this call does not consult fallo_ itself.
void CBackendConFallos::EjecutarGuion(const std::string& guion) { real_->EjecutarGuion(guion); }

long CBackendConFallos::NumeroError(const soci::soci_error& error) const {
    return real_->NumeroError(error);
}

std::unique_ptr<CBloqueoBusqueda> CBackendConFallos::BloqueoBusqueda(ODatabase& db) const {
    return real_->BloqueoBusqueda(db);
}

// The real backend is asked too, in case it wraps another decorator.
std::unique_ptr<CCancelacion> CBackendConFallos::Cancelacion() { return real_->Cancelacion(); }

void CBackendConFallos::AdoptarColeccion() { real_->AdoptarColeccion(); }

long CBackendConFallos::AntesDeSentencia(std::string* texto) {
    // A nonzero number returns at once, so the real backend's own check is skipped and the text
    // fallo_ wrote stays as it is. On 0 the real backend may still refuse the statement.
    if (long numero = fallo_(texto)) return numero;
    return real_->AntesDeSentencia(texto);
}
