/*
 * Turns the example of a search by image into a CModelo, either from points that come ready or
 * from an analysis run here. Both ways end in ModeloDePuntos; a missing example or a failed
 * analysis is reported through frente and leaves the model untouched.
 */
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
ParametrosAnalisis Parametros(const EjemploConsulta& ejemplo, double sigma,
                              const COpciones& opciones) {
    // The example's size and the request's sigma replace whatever the options gave, so they are
    // set after the conversion.
    ParametrosAnalisis p = ParametrosDeOpciones(opciones);
    p.ancho = ejemplo.ancho;
    p.alto = ejemplo.alto;
    p.sigma = static_cast<float>(sigma);
    p.nombreFichero = FicheroDe(ejemplo.fichero);
    return p;
}

// Any nonzero sign becomes 1, so the model holds just the two codes that a query compares.
PuntoModelo PuntoDe(const PuntoCaracteristico& p) {
    return {p.curvatura, p.signo == 0 ? 0 : 1, p.distancia, p.distanciaReal};
}

CModelo ModeloDePuntos(std::span<const PuntoCaracteristico> caracteristicos) {
    std::vector<PuntoModelo> puntos;
    for (const PuntoCaracteristico& p : caracteristicos) puntos.push_back(PuntoDe(p));
    return CModelo::DesdeValores(std::move(puntos));
}

FalloBusqueda FalloAnalisis(AnalysisResult resultado) {
    return {CausaFallo::Analisis, {MensajeAnalisis(resultado), IconoMensaje::Stop}};
}

}  // namespace

bool ModeloDeImagen(CInterfazBusqueda& frente, const COpciones& opciones, CModelo* modelo) {
    const PeticionBusqueda& peticion = frente.Peticion();
    const EjemploConsulta& ejemplo = std::get<EjemploConsulta>(peticion.modelo);
    // Ready points win over the loaded picture, which may then be null: this test has to come
    // before the one for a missing example.
    if (ejemplo.puntos != nullptr) {
        *modelo = ModeloDePuntos(*ejemplo.puntos);
        return true;
    }
    if (ejemplo.analisis == nullptr) {
        frente.Fallar(FalloAnalisis(kFicheroNoSeAbre));
        return false;
    }
    // Analizar transforms its picture in place, and the snapshot is shared
    // with the front end: the analysis runs on a copy of its own.
    CAnalisis analisis = *ejemplo.analisis;
    // The example's own settings are laid over a copy; the caller's options stay as they are.
    const COpciones delEjemplo =
        ejemplo.ajustes ? ConAjustes(opciones, *ejemplo.ajustes) : opciones;
    const AnalysisResult resultado =
        analisis.Analizar(Parametros(ejemplo, peticion.sigma, delEjemplo));
    if (resultado != kAnalisisCorrecto) {
        frente.Fallar(FalloAnalisis(resultado));
        return false;
    }
    *modelo = ModeloDePuntos(analisis.Puntos());
    return true;
}
