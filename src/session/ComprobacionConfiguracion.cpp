#include "session/ComprobacionConfiguracion.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "db/ODynaset.h"
#include "settings/COpciones.h"
#include "settings/CarpetaVistas.h"
#include "settings/TablaAjustes.h"

namespace {

// The most points of a stored image; 0 with no image or no answer, so that
// a closed connection does not block the other settings.
int MaximoGuardado(ODatabase& db) {
    ODynaset filas;
    int maximo = 0;
    if (filas.Open(db, "SELECT Max(NumPuntos) AS Maximo FROM Imagen") == 0 && !filas.IsEOF())
        filas.GetFieldValue("Maximo", &maximo);
    return maximo;
}

// The default views folder is created only when the first view is written,
// so until then it counts as existing.
bool DirectorioExiste(const std::string& ruta) {
    std::error_code error;
    return std::filesystem::is_directory(ruta, error) || ruta == CarpetaVistasPorDefecto();
}

Mensaje Advertencia(std::string_view texto) {
    return Mensaje{std::string(texto), IconoMensaje::Advertencia};
}

// The value of a row, read from the record the values make; the margins
// from their pair, nullopt when they were not read (then not checked).
std::optional<int> Valor(const Ajuste& a, const ValoresConfiguracion& v, const COpciones& o) {
    if (a.campo) return o.*a.campo;
    if (!v.margenes) return std::nullopt;
    return &a == &AjusteDe("margenCurvatura") ? v.margenes->curvatura : v.margenes->distancia;
}

std::optional<Mensaje> ComprobarRangos(ODatabase& db, const ValoresConfiguracion& v) {
    COpciones o;
    AplicarConfiguracion(v, o);
    for (const Ajuste& a : kAjustes) {
        const auto valor = Valor(a, v, o);
        if (!a.mensaje.empty() && valor && !EnRango(a, *valor)) return Advertencia(a.mensaje);
        if (&a == &AjusteDe("maxPuntos") && MaximoGuardado(db) > v.maxPuntos)
            return Advertencia(
                "Existen imágenes con mayor número de puntos que el máximo introducido");
    }
    return std::nullopt;
}

}  // namespace

std::optional<Mensaje> ComprobarConfiguracion(ODatabase& db, const ValoresConfiguracion& v) {
    if (auto fallo = ComprobarRangos(db, v)) return fallo;
    if (v.dirVistas.empty()) return Advertencia("Directorio de vistas incorrecto.");
    if (!DirectorioExiste(v.dirVistas))
        return Advertencia("El directorio de vistas introducido no existe.");
    return std::nullopt;
}
