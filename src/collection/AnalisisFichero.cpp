/*
 * Takes one image file through loading and analysis and returns its contour points and length, or
 * the code of the step that failed. A single CAnalisis carries the state: CargarImagen fills it
 * and gives the size as text, Parametros joins that size with the options, Analizar does the work
 * and Describir copies the result out.
 */
#include "collection/AnalisisFichero.h"

#include "analysis/CAnalisis.h"
#include "analysis/ParametrosDeOpciones.h"
#include "collection/Grupos.h"
#include "collection/RutaImagen.h"
#include "settings/COpciones.h"
#include "settings/CarpetaVistas.h"
#include "settings/Numeros.h"

namespace {

// Only codigo is set; the other fields keep their defaults.
DescripcionImagen Fallida(int codigo) {
    DescripcionImagen d;
    d.codigo = codigo;
    return d;
}

ParametrosAnalisis Parametros(const std::string& ancho, const std::string& alto, float sigma,
                              const std::string& ruta, const COpciones& o) {
    ParametrosAnalisis p = ParametrosConVistas(o);
    p.ancho = EnteroDeTexto(ancho);
    p.alto = EnteroDeTexto(alto);
    p.sigma = sigma;
    p.nombreFichero = FicheroDe(ruta);
    return p;
}

DescripcionImagen Describir(const CAnalisis& analisis) {
    DescripcionImagen d;
    d.numPuntos = analisis.NumPuntos();
    d.longitud = analisis.Longitud();
    const auto puntos = analisis.Puntos();
    // Copied, so the description does not depend on the CAnalisis, which is local to
    // AnalizarFichero.
    d.puntos.assign(puntos.begin(), puntos.end());
    return d;
}

}  // namespace

// Uses the value SigmaMostrada gives, not the group's raw one.
float SigmaDeAnalisis(double sigmaGrupo) { return static_cast<float>(SigmaMostrada(sigmaGrupo)); }

bool EscribeVistas(const COpciones& o) {
    // An option counts as on only when it is exactly 1.
    return o.guardarContrastada == 1 || o.guardarUmbralizada == 1 || o.guardarContorno == 1 ||
           o.guardarGrafica == 1;
}

DescripcionImagen AnalizarFichero(const std::string& ruta, float sigma, const COpciones& opciones,
                                  std::int64_t memoriaMaxima) {
    CAnalisis analisis;
    std::string ancho, alto;
    const OpcionesCarga carga{opciones.convertirColor == 1, memoriaMaxima};
    if (const int codigo = CargarImagen(analisis, ruta, carga, ancho, alto); codigo != 0)
        return Fallida(codigo);
    const auto parametros = Parametros(ancho, alto, sigma, ruta, opciones);
    // Done after loading, so an unreadable file creates no folder, and before Analizar, which may
    // write views there.
    if (EscribeVistas(opciones)) CrearCarpetaVistasPorDefecto(opciones.dirVistas);
    if (const int codigo = analisis.Analizar(parametros); codigo != 0) {
        // Only views this analysis may have written are removed: with the
        // views off, those on disk belong to another image of the same name.
        if (EscribeVistas(opciones)) EliminarVistas(opciones.dirVistas, parametros.nombreFichero);
        return Fallida(codigo);
    }
    return Describir(analisis);
}
