/*
 * Turns the analysis of a picture file into text rows for the point grid. The sigma and the
 * settings are looked up first, because the analysis needs both, and a failure of either ends the
 * call before the file is analysed. Each point found then becomes one row, in the order the
 * analysis gives them.
 */
#include "session/PuntosDeFichero.h"

#include "collection/AnalisisFichero.h"
#include "collection/MensajesColeccion.h"
#include "session/EjemploBusqueda.h"
#include "session/GrupoBusqueda.h"
#include "settings/COpciones.h"

namespace {

// The grid describes the shape; the views belong to registered images.
COpciones SinVistas(COpciones opciones) {
    opciones.guardarContrastada = opciones.guardarUmbralizada = 0;
    opciones.guardarContorno = opciones.guardarGrafica = 0;
    return opciones;
}

// Writes the sign so that CodigoSigno reads it back: 0 becomes "+" and any other value "-".
FilaPunto FilaDe(const PuntoCaracteristico& p, int orden, bool reales) {
    return {std::to_string(orden), std::to_string(p.curvatura), p.signo == 0 ? "+" : "-",
            std::to_string(reales ? p.distanciaReal : p.distancia)};
}

}  // namespace

std::variant<std::vector<FilaPunto>, FalloOperacion> LeerPuntosDeFichero(
    ODatabase& db, const std::string& fichero, const std::string& grupo, bool todos,
    const COpciones& sesion, bool reales) {
    const auto sigma = SigmaDeBusqueda(db, grupo, todos);
    const auto opciones = AjustesDeBusqueda(db, grupo, todos, sesion);
    // Must come before the std::get calls below, which throw when the variant holds the failure
    // instead of the value.
    if (const auto* fallo = PrimerFallo(sigma, opciones)) {
        FalloOperacion ilegible = *fallo;
        ilegible.mensaje = {std::string(kMsgGrupoIlegible) + "\n" + fallo->mensaje.texto,
                            IconoMensaje::Stop};
        return ilegible;
    }
    const DescripcionImagen d = AnalizarFichero(fichero, SigmaDeAnalisis(std::get<double>(sigma)),
                                                SinVistas(std::get<COpciones>(opciones)));
    if (d.codigo != 0)
        return FalloOperacion{CausaFallo::Analisis,
                              MensajeDeCarga(static_cast<AnalysisResult>(d.codigo))};
    std::vector<FilaPunto> filas;
    for (std::size_t i = 0; i < d.puntos.size(); ++i)
        filas.push_back(FilaDe(d.puntos[i], static_cast<int>(i) + 1, reales));
    return filas;
}
