#pragma once
// Closing a search front end whose answers are round trips to its own thread
// (a dialog), without ever waiting for an answer that thread would have to give.

class CLlamadasAlFrente;
class CTrabajadorBusqueda;

// Stops the running search, answers whatever it waits for from the front end
// with the fallback values and refuses all later calls, then waits until the
// worker has cleaned up (working tables emptied, penalties 0). Returns at once
// when no search runs. `llamadas` stays closed: a dialog makes a new one if it
// opens again.
// REQUIRES: called on the front end's thread, the one `llamadas` answers on.
void CerrarBusqueda(CTrabajadorBusqueda& trabajador, CLlamadasAlFrente& llamadas);
