/*
 * Loads an example picture into an analysis object and copies it, with its size and path, into the
 * search options. The object is filled while still private to CargarEjemplo and shared only as
 * const.
 */
#include "session/EjemploBusqueda.h"

#include "analysis/CAnalisis.h"
#include "search/OpcionesBusqueda.h"
#include "settings/Numeros.h"

EjemploCargado CargarEjemplo(const std::string& fichero, const OpcionesCarga& carga) {
    auto analisis = std::make_shared<CAnalisis>();
    std::string ancho, alto;
    EjemploCargado ejemplo;
    ejemplo.codigo = CargarImagen(*analisis, fichero, carga, ancho, alto);
    // On failure analisis stays null and both sizes 0; only codigo tells why.
    if (ejemplo.codigo != kAnalisisCorrecto) return ejemplo;
    ejemplo.ancho = EnteroDeTexto(ancho);
    ejemplo.alto = EnteroDeTexto(alto);
    ejemplo.analisis = std::move(analisis);
    return ejemplo;
}

Mensaje MensajeDeCarga(AnalysisResult codigo) {
    return {MensajeAnalisis(codigo), IconoMensaje::Stop};
}

void UsarEjemplo(const EjemploCargado& ejemplo, const std::string& fichero, OpcionesBusqueda* o) {
    o->fichero = fichero;
    o->ancho = ejemplo.ancho;
    o->alto = ejemplo.alto;
    o->ejemplo = ejemplo.analisis;
}
