#include "session/ComprobacionConfiguracion.h"

#include <fmt/core.h>

#include <filesystem>
#include <string_view>
#include <system_error>

#include "collection/AjustesGrupo.h"
#include "settings/COpciones.h"
#include "settings/CarpetaVistas.h"
#include "settings/TablaAjustes.h"

namespace {

// The default views folder is created only when the first view is written,
// so until then it counts as existing.
bool DirectorioExiste(const std::string& ruta) {
    std::error_code error;
    return std::filesystem::is_directory(ruta, error) || ruta == CarpetaVistasPorDefecto();
}

// Each failure's text, then on its own paragraph what would pass.
FalloConfiguracion Fallo(std::string_view texto, const std::string& aceptado,
                         std::string_view campo) {
    return FalloConfiguracion{
        Mensaje{std::string(texto) + "\n\n" + aceptado, IconoMensaje::Advertencia}, campo};
}

std::string Rango(const Ajuste& a) {
    return fmt::format("Escriba un número entero de {} a {}.", a.minimo, a.maximo);
}

// The value of a row, read from the record the values make; the margins
// from their pair, nullopt when they were not read (then not checked).
std::optional<int> Valor(const Ajuste& a, const ValoresConfiguracion& v, const COpciones& o) {
    if (a.campo) return o.*a.campo;
    if (!v.margenes) return std::nullopt;
    return &a == &AjusteDe("margenCurvatura") ? v.margenes->curvatura : v.margenes->distancia;
}

std::optional<FalloConfiguracion> ComprobarRangos(ODatabase& db, const ValoresConfiguracion& v) {
    COpciones o;
    AplicarConfiguracion(v, o);
    for (const Ajuste& a : kAjustes) {
        const auto valor = Valor(a, v, o);
        if (!a.mensaje.empty() && valor && !EnRango(a, *valor))
            return Fallo(a.mensaje, Rango(a), a.nombre);
        if (&a != &AjusteDe("maxPuntos")) continue;
        const int guardado = MaximoPuntosSinAjustesPropios(db);
        if (guardado > v.maxPuntos)
            return Fallo(
                "Existen imágenes con mayor número de puntos que el máximo introducido",
                fmt::format(
                    "La colección tiene imágenes de {} puntos: escriba un número de {} a {}.",
                    guardado, guardado, a.maximo),
                a.nombre);
    }
    return std::nullopt;
}

}  // namespace

std::optional<FalloConfiguracion> ComprobarConfiguracion(ODatabase& db,
                                                         const ValoresConfiguracion& v) {
    if (auto fallo = ComprobarRangos(db, v)) return fallo;
    if (v.dirVistas.empty())
        return Fallo("Directorio de vistas incorrecto.",
                     "Escriba la carpeta donde se guardan las vistas, o elíjala con «Examinar...».",
                     kCampoDirVistas);
    if (!DirectorioExiste(v.dirVistas))
        return Fallo("El directorio de vistas introducido no existe.",
                     "Elija una carpeta que exista (o créela antes).", kCampoDirVistas);
    return std::nullopt;
}
