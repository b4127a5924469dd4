#include "search/ModeloImagen.h"

#include <span>
#include <string>
#include <vector>

#include "analysis/CAnalisis.h"
#include "analysis/ParametrosDeOpciones.h"
#include "analysis/RutaFichero.h"
#include "search/CInterfazBusqueda.h"
#include "search/CModelo.h"
#include "settings/COpciones.h"

namespace {

// The analysis of a search writes no view.
ParametrosAnalisis Parametros(const OpcionesBusqueda& busqueda, const COpciones& opciones) {
    ParametrosAnalisis p = ParametrosDeOpciones(opciones);
    p.ancho = busqueda.ancho;
    p.alto = busqueda.alto;
    p.sigma = static_cast<float>(busqueda.sigma);
    p.nombreFichero = FicheroDe(busqueda.fichero);
    return p;
}

PuntoModelo PuntoDe(const PuntoCaracteristico& p) {
    return {std::to_string(p.curvatura), p.signo == 0 ? "+" : "-", std::to_string(p.distancia),
            std::to_string(p.distanciaReal)};
}

CModelo ModeloDePuntos(std::span<const PuntoCaracteristico> caracteristicos) {
    std::vector<PuntoModelo> puntos;
    for (const PuntoCaracteristico& p : caracteristicos) puntos.push_back(PuntoDe(p));
    return CModelo::DesdeValores(std::move(puntos));
}

}  // namespace

bool ModeloDeImagen(CInterfazBusqueda& frente, const COpciones& opciones, CModelo* modelo) {
    const OpcionesBusqueda& busqueda = frente.Opciones();
    if (busqueda.puntosEjemplo != nullptr) {
        *modelo = ModeloDePuntos(*busqueda.puntosEjemplo);
        return true;
    }
    if (busqueda.ejemplo == nullptr) {
        frente.MostrarMensaje({MensajeAnalisis(kFicheroNoSeAbre), IconoMensaje::Stop});
        return false;
    }
    // Analizar transforms its picture in place, and the snapshot is shared
    // with the front end: the analysis runs on a copy of its own.
    CAnalisis analisis = *busqueda.ejemplo;
    const COpciones delEjemplo =
        busqueda.ajustesEjemplo ? ConAjustes(opciones, *busqueda.ajustesEjemplo) : opciones;
    const AnalysisResult resultado = analisis.Analizar(Parametros(busqueda, delEjemplo));
    if (resultado != kAnalisisCorrecto) {
        frente.MostrarMensaje({MensajeAnalisis(resultado), IconoMensaje::Stop});
        return false;
    }
    *modelo = ModeloDePuntos(analisis.Puntos());
    return true;
}
