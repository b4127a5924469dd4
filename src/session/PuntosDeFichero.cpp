#include "session/PuntosDeFichero.h"

#include "collection/AnalisisFichero.h"
#include "collection/MensajesColeccion.h"
#include "db/ODatabase.h"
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

FilaPunto FilaDe(const PuntoCaracteristico& p, int orden, bool reales) {
    return {std::to_string(orden), std::to_string(p.curvatura), p.signo == 0 ? "+" : "-",
            std::to_string(reales ? p.distanciaReal : p.distancia)};
}

}  // namespace

PuntosDeFichero LeerPuntosDeFichero(ODatabase& db, const std::string& fichero,
                                    const std::string& grupo, bool todos, const COpciones& sesion,
                                    bool reales) {
    const double sigma = SigmaDeBusqueda(db, grupo, todos);
    const auto opciones = AjustesDeBusqueda(db, grupo, todos, sesion);
    if (db.ErrorNumber() != 0 || !opciones)
        return {{},
                Mensaje{std::string(kMsgGrupoIlegible) + "\n" + db.ExplicarError(),
                        IconoMensaje::Stop}};
    const DescripcionImagen d =
        AnalizarFichero(fichero, SigmaDeAnalisis(sigma), SinVistas(*opciones));
    if (d.codigo != 0) return {{}, MensajeDeCarga(static_cast<AnalysisResult>(d.codigo))};
    PuntosDeFichero puntos;
    for (std::size_t i = 0; i < d.puntos.size(); ++i)
        puntos.filas.push_back(FilaDe(d.puntos[i], static_cast<int>(i) + 1, reales));
    return puntos;
}
