#pragma once
// The model of a search by image: the characteristic points of a fresh
// analysis of the loaded example.

class CInterfazBusqueda;
class CModelo;
class COpciones;

// Analyses a copy of the captured example (OpcionesBusqueda::ejemplo) with the
// captured size and sigma and the settings' analysis options, or the
// example's own (ajustesEjemplo), no views; or takes the points captured
// already analysed (puntosEjemplo). On failure, or without an example, shows
// the analysis message (stop icon) and returns false.
bool ModeloDeImagen(CInterfazBusqueda& frente, const COpciones& opciones, CModelo* modelo);
