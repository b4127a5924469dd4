#include "session/ComprobacionConfiguracion.h"

#include <filesystem>
#include <functional>
#include <system_error>

#include "db/ODynaset.h"
#include "settings/CarpetaVistas.h"

namespace {

bool Entre(int valor, int desde, int hasta) { return valor >= desde && valor <= hasta; }

// The most points of a stored image; 0 with no image or no answer, so that
// a closed connection does not block the other settings.
// The images analysed with the configuration's point cap: those of groups
// that keep no settings of their own (a group's own cap bounds its images).
// A collection without the groups' settings table has only those.
int MaximoGuardado(ODatabase& db) {
    ODynaset filas;
    int maximo = 0;
    if (filas.Open(db,
                   "SELECT Max(NumPuntos) AS Maximo FROM Imagen WHERE GrNombre NOT IN "
                   "(SELECT GrNombre FROM AjustesGrupo)") != 0)
        filas.Open(db, "SELECT Max(NumPuntos) AS Maximo FROM Imagen");
    if (!filas.IsEOF()) filas.GetFieldValue("Maximo", &maximo);
    return maximo;
}

// The default views folder is created only when the first view is written,
// so until then it counts as existing.
bool DirectorioExiste(const std::string& ruta) {
    std::error_code error;
    return std::filesystem::is_directory(ruta, error) || ruta == CarpetaVistasPorDefecto();
}

struct Comprobacion {
    std::function<bool()> correcta;
    const char* mensaje;
};

}  // namespace

std::optional<Mensaje> ComprobarConfiguracion(ODatabase& db, const ValoresConfiguracion& v) {
    const auto& m = v.margenes;
    const Comprobacion comprobaciones[] = {
        {[&] { return !m || Entre(m->curvatura, 1, 100); }, "Margen de Curvatura incorrecto"},
        {[&] { return !m || Entre(m->distancia, 1, 100); }, "Margen de Distancia incorrecto"},
        {[&] { return Entre(v.margenMayor, 1, 5); }, "Margen mayor incorrecto"},
        {[&] { return Entre(v.margenMenor, 1, 5); }, "Margen menor incorrecto"},
        {[&] { return Entre(v.penalizacion, 0, 10); }, "Penalización por curvatura incorrecta"},
        {[&] { return Entre(v.maxPuntos, 2, 50); }, "Número máximo de puntos incorrecto"},
        {[&] { return MaximoGuardado(db) <= v.maxPuntos; },
         "Existen imágenes con mayor número de puntos que el máximo introducido"},
        {[&] { return Entre(v.margenUmbral, 0, 255); }, "Margen de umbralización incorrecto"},
        {[&] { return Entre(v.numVecinos, 0, 3); }, "Número de vecinos incorrecto"},
        {[&] { return Entre(v.umbralCurvInferior, 0, 100); },
         "Umbral inferior de curvatura incorrecto."},
        {[&] { return Entre(v.umbralCurvSuperior, 0, 100); },
         "Umbral superior de curvatura incorrecto."},
        {[&] { return !v.dirVistas.empty(); }, "Directorio de vistas incorrecto."},
        {[&] { return DirectorioExiste(v.dirVistas); },
         "El directorio de vistas introducido no existe."},
    };
    for (const auto& c : comprobaciones)
        if (!c.correcta()) return Mensaje{c.mensaje, IconoMensaje::Advertencia};
    return std::nullopt;
}
