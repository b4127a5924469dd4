#pragma once
// Runs a search of the command line to its end, with Ctrl-C as its
// "Cancelar" button.

class CTrabajadorBusqueda;

// Clicks the worker's start button and waits until the worker has ended.
// SIGINT or SIGTERM meanwhile cancels the search exactly like "Cancelar": the
// run flag is cleared and the worker's clean-up runs before this returns.
// Returns true when the search was cancelled so.
bool EsperarBusqueda(CTrabajadorBusqueda& trabajador);
