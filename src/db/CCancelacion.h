#pragma once
// Cancels the statement a connection runs at that moment, from another
// thread: the statement then fails as cancelled ("La consulta ha sido
// cancelada."). Harmless while none runs. ODatabase::Cancelacion() gives the
// connected backend's kind.

class CCancelacion {
public:
    virtual ~CCancelacion() = default;
    virtual void Cancelar() = 0;
};
