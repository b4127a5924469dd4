#include "session/CierreBusqueda.h"

#include "search/CTrabajadorBusqueda.h"
#include "session/CLlamadasAlFrente.h"

// The order matters: with the run flag cleared first, the worker answered
// with fallbacks goes straight to its clean-up instead of the next step;
// joining before the close could wait for an answer this thread never gives.
void CerrarBusqueda(CTrabajadorBusqueda& trabajador, CLlamadasAlFrente& llamadas) {
    trabajador.Detener();
    llamadas.Cerrar();
    trabajador.Esperar();
}
