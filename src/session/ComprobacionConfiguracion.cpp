#include "session/ComprobacionConfiguracion.h"

#include <fmt/core.h>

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
    CampoConfiguracion campo;
    std::function<bool()> correcta;
    const char* mensaje;
    std::string aceptado;  // what would pass, in the user's words
};

std::string Rango(int desde, int hasta) {
    return fmt::format("Escriba un número entero de {} a {}.", desde, hasta);
}

}  // namespace

std::optional<FalloConfiguracion> ComprobarConfiguracion(ODatabase& db,
                                                         const ValoresConfiguracion& v) {
    using C = CampoConfiguracion;
    const auto& m = v.margenes;
    const int guardado = MaximoGuardado(db);
    const Comprobacion comprobaciones[] = {
        {C::MargenCurvatura, [&] { return !m || Entre(m->curvatura, 1, 100); },
         "Margen de Curvatura incorrecto", Rango(1, 100)},
        {C::MargenDistancia, [&] { return !m || Entre(m->distancia, 1, 100); },
         "Margen de Distancia incorrecto", Rango(1, 100)},
        {C::MargenMayor, [&] { return Entre(v.margenMayor, 1, 5); }, "Margen mayor incorrecto",
         Rango(1, 5)},
        {C::MargenMenor, [&] { return Entre(v.margenMenor, 1, 5); }, "Margen menor incorrecto",
         Rango(1, 5)},
        {C::Penalizacion, [&] { return Entre(v.penalizacion, 0, 10); },
         "Penalización por curvatura incorrecta", Rango(0, 10)},
        {C::MaxPuntos, [&] { return Entre(v.maxPuntos, 2, 50); },
         "Número máximo de puntos incorrecto", Rango(2, 50)},
        {C::MaxPuntos, [&] { return guardado <= v.maxPuntos; },
         "Existen imágenes con mayor número de puntos que el máximo introducido",
         fmt::format("La colección tiene imágenes de {} puntos: escriba un número de {} a 50.",
                     guardado, guardado)},
        {C::MargenUmbral, [&] { return Entre(v.margenUmbral, 0, 255); },
         "Margen de umbralización incorrecto", Rango(0, 255)},
        {C::NumVecinos, [&] { return Entre(v.numVecinos, 0, 3); }, "Número de vecinos incorrecto",
         Rango(0, 3)},
        {C::UmbralInferior, [&] { return Entre(v.umbralCurvInferior, 0, 100); },
         "Umbral inferior de curvatura incorrecto.", Rango(0, 100)},
        {C::UmbralSuperior, [&] { return Entre(v.umbralCurvSuperior, 0, 100); },
         "Umbral superior de curvatura incorrecto.", Rango(0, 100)},
        {C::DirVistas, [&] { return !v.dirVistas.empty(); }, "Directorio de vistas incorrecto.",
         "Escriba la carpeta donde se guardan las vistas, o elíjala con «Examinar...»."},
        {C::DirVistas, [&] { return DirectorioExiste(v.dirVistas); },
         "El directorio de vistas introducido no existe.",
         "Elija una carpeta que exista (o créela antes)."},
    };
    for (const auto& c : comprobaciones)
        if (!c.correcta())
            return FalloConfiguracion{
                Mensaje{std::string(c.mensaje) + "\n\n" + c.aceptado, IconoMensaje::Advertencia},
                c.campo};
    return std::nullopt;
}
