/*
 * Draws a fixed set of 36 silhouettes, 256 pixels a side, and uses it in one of two ways.
 * CargarEjemplos writes them into one folder, makes sure the group exists and registers them as a
 * batch; it gives up with a single failure when the drawing or the group fails. After the batch it
 * keeps every result and adds a failure for each one that Aceptable rejects. EscribirClasesEjemplo
 * touches no database: it writes the same drawings into one subfolder per family and stops at the
 * first that cannot be written.
 */
#include "session/ColeccionEjemplos.h"

#include <fmt/core.h>

#include <filesystem>

#include "collection/AnalisisFichero.h"
#include "collection/Grupos.h"
#include "collection/Muestras.h"
#include "db/DestinoBd.h"
#include "settings/COpciones.h"

namespace {

constexpr const char* kSigmaEjemplos = "2.00";
constexpr int kCantidadEjemplos = 36;
constexpr int kLadoEjemplos = 256;

// A sigma that can be read proves that the group exists, and its value is left as it is. Any other
// answer leads to AnadirGrupo, whose result is the one reported.
std::optional<FalloOperacion> PrepararGrupo(ODatabase& db) {
    if (std::holds_alternative<double>(LeerSigma(db, kGrupoEjemplos))) return std::nullopt;
    return AnadirGrupo(db, kGrupoEjemplos, kSigmaEjemplos);
}

// A sample left untried by a stopped batch is no failure of its own: the one
// that stopped it tells the cause.
bool Aceptable(const RegistroFichero& f) {
    // Duplicada counts as success, which is what lets a second load end without failures.
    return f.resultado.estado == EstadoRegistro::Registrada ||
           f.resultado.estado == EstadoRegistro::Duplicada ||
           f.resultado.estado == EstadoRegistro::NoIntentada;
}

FalloOperacion FalloEscritura(const std::string& carpeta) {
    return {CausaFallo::Otra,
            {fmt::format("No se pueden escribir las siluetas de ejemplo en {}.", carpeta),
             IconoMensaje::Stop}};
}

// A refused sample, its path before the reason.
FalloOperacion FalloMuestra(const RegistroFichero& f) {
    // Only an analysis failure gets its own cause; every other state that reaches this point is
    // put down to the database.
    const auto causa = f.resultado.estado == EstadoRegistro::FalloAnalisis
                           ? CausaFallo::Analisis
                           : CausaFallo::BaseDeDatos;
    return {causa,
            {fmt::format("{}: {}", f.ruta, f.resultado.mensaje.texto), f.resultado.mensaje.icono}};
}

// A sample's family: its file name up to the member number ("cruz_03.bmp").
std::string Familia(const std::string& nombre) { return nombre.substr(0, nombre.rfind('_')); }

}  // namespace

std::variant<std::vector<std::string>, FalloOperacion> EscribirClasesEjemplo(
    const std::string& carpeta, FormatoMuestras formato) {
    std::vector<std::string> rutas;
    for (int i = 0; i < kCantidadEjemplos; ++i) {
        const std::string nombre = NombreMuestra(i, kCantidadEjemplos, formato);
        const auto clase = std::filesystem::path(carpeta) / Familia(nombre);
        std::error_code error;
        // The error is not looked at here: a folder that could not be made shows up as a failed
        // write just below.
        std::filesystem::create_directories(clase, error);
        const std::string ruta = (clase / nombre).string();
        if (!EscribirMuestra(ruta, kLadoEjemplos, kLadoEjemplos, DibujarMuestra(i, kLadoEjemplos),
                             formato))
            return FalloEscritura(carpeta);
        rutas.push_back(ruta);
    }
    return rutas;
}

std::string CarpetaEjemplos() {
    const auto base = std::filesystem::path(ResolverDestino("").texto).parent_path();
    return (base / "ejemplos").string();
}

CargaEjemplos CargarEjemplos(ODatabase& db, const COpciones& opciones, const std::string& carpeta,
                             FormatoMuestras formato) {
    CargaEjemplos carga;
    std::error_code error;
    std::filesystem::create_directories(carpeta, error);
    if (EscribeVistas(opciones)) std::filesystem::create_directories(opciones.dirVistas, error);
    const auto rutas = GenerarMuestras(carpeta, kCantidadEjemplos, kLadoEjemplos, formato);
    // An empty list is how a failed drawing shows, so the group is neither looked up nor created
    // in that case.
    if (rutas.empty()) {
        carga.fallos.push_back(FalloEscritura(carpeta));
        return carga;
    }
    // The group must be in place before the batch, which registers into it by name. A failure here
    // leaves the drawn files on disk.
    if (auto fallo = PrepararGrupo(db)) {
        carga.fallos.push_back(*fallo);
        return carga;
    }
    CRegistro registro(db, opciones, kGrupoEjemplos);
    carga.ficheros = RegistrarLote(registro, opciones, rutas, 1, {});
    for (const auto& f : carga.ficheros)
        if (!Aceptable(f)) carga.fallos.push_back(FalloMuestra(f));
    return carga;
}
