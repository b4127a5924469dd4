#pragma once
// The model of a search by image: the characteristic points of a fresh
// analysis of the request's example.

class CInterfazBusqueda;
class CModelo;
class COpciones;

// Analyses a copy of the request's example with its size, the request's
// sigma and the settings' analysis options, or the example's own
// (EjemploConsulta::ajustes), no views; or takes the points the example
// comes with already analysed. On failure, or without an example, reports
// the analysis message (stop icon) and returns false. REQUIRES: the request
// is a search by image.
bool ModeloDeImagen(CInterfazBusqueda& frente, const COpciones& opciones, CModelo* modelo);
