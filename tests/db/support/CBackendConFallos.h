#pragma once
// A backend that forwards everything to the real one, except that each
// statement of the connection is first put to `fallo`: 0 lets it run, any
// other number fails it unrun with that number and the text fallo sets.

#include <functional>
#include <memory>
#include <string>

#include "db/CBackend.h"

class CBackendConFallos : public CBackend {
public:
    using Fallo = std::function<long(std::string* texto)>;

    CBackendConFallos(std::unique_ptr<CBackend> real, Fallo fallo);
    // The real backend, given back; the object is then only fit to be destroyed.
    std::unique_ptr<CBackend> Soltar() { return std::move(real_); }

    soci::session& Sesion() override;
    const CDialecto& Dialecto() const override;
    std::vector<std::string> InicioTransaccionExclusiva() const override;
    bool PreparacionLocal() const override;
    void Terminar(soci::statement& sentencia) override;
    void EjecutarGuion(const std::string& guion) override;
    long NumeroError(const soci::soci_error& error) const override;
    std::unique_ptr<CBloqueoBusqueda> BloqueoBusqueda(ODatabase& db) const override;
    long AntesDeSentencia(std::string* texto) override;
    void AdoptarColeccion() override;
    std::unique_ptr<CCancelacion> Cancelacion() override;

private:
    std::unique_ptr<CBackend> real_;
    Fallo fallo_;
};
