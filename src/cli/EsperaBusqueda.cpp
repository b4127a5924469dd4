#include "cli/EsperaBusqueda.h"

#include "cli/EsperaConSenales.h"
#include "search/CTrabajadorBusqueda.h"

// The cancel goes through the worker as a click on "Cancelar" would.
bool EsperarBusqueda(CTrabajadorBusqueda& trabajador) {
    const bool cancelado =
        EsperarConSenales([&] { trabajador.PulsarBoton(); }, [&] { return !trabajador.Ocupado(); },
                          [&] { trabajador.Cancelar(); });
    trabajador.Esperar();
    return cancelado;
}
