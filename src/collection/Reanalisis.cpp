/*
 * Analyses every image of a group again with new settings and sigma, replacing its stored data.
 * ReanalizarGrupo first confirms the group and lists its images, then passes them one at a time to
 * Reanalizar, and saves the settings last through GuardarAjustesYSigma. A missing file or a failed
 * analysis affects just that image, while a database failure or a cancellation ends the run before
 * the settings are saved. The outcome gathers in one ResultadoReanalisis, which LineasReanalisis
 * turns into text.
 */
#include "collection/Reanalisis.h"

#include <algorithm>
#include <filesystem>

#include "analysis/ResultadoAnalisis.h"
#include "collection/AjustesGrupo.h"
#include "collection/AnalisisFichero.h"
#include "collection/EscrituraImagen.h"
#include "collection/Grupos.h"
#include "collection/Imagenes.h"
#include "db/COTransaccion.h"
#include "db/CParametroLigado.h"
#include "db/FalloConexion.h"
#include "db/ODatabase.h"
#include "settings/COpciones.h"

namespace {

bool FicheroPresente(const std::string& ruta) {
    std::error_code error;
    // The overload with an error code does not throw for file system errors: a path that cannot be
    // examined counts as absent.
    return std::filesystem::is_regular_file(ruta, error);
}

ImagenReanalizada Reanalizar(ODatabase& db, const std::string& ruta, const std::string& grupo,
                             float sigma, const COpciones& opciones) {
    if (!FicheroPresente(ruta))
        return {ruta, EstadoReanalisis::SinFichero,
                "No existe el fichero: se conserva como estaba."};
    const DescripcionImagen d = AnalizarFichero(ruta, sigma, opciones);
    // The database is not touched until the analysis has succeeded, which is what lets both
    // messages say the image is kept as it was.
    if (d.codigo != 0)
        return {ruta, EstadoReanalisis::FalloAnalisis,
                std::string(MensajeAnalisis(d.codigo)) + " Se conserva como estaba."};
    const ResultadoEscritura escrita = ReemplazarImagen(db, ruta, grupo, d);
    if (escrita.estado == EstadoEscritura::Escrita) return {ruta, EstadoReanalisis::Hecha, {}};
    return {ruta, EstadoReanalisis::FalloEscritura, escrita.error};
}

// The failure is read before the transaction rolls back, which would replace
// the connection's last error.
std::optional<FalloOperacion> GuardarAjustesYSigma(ODatabase& db, const std::string& grupo,
                                                   const AjustesAnalisis& ajustes, double sigma) {
    COTransaccion transaccion(db);
    if (!transaccion.Iniciada()) return FalloExplicado(db);
    {
        CParametroLigado pNombre(db, "GRUPO", grupo);
        CParametroLigado pSigma(db, "SIGMA", sigma);
        if (db.ExecuteSQL("UPDATE Grupo SET Sigma = :SIGMA WHERE Nombre = :GRUPO") != 0)
            return FalloExplicado(db);
    }
    // Runs inside the open transaction, so the sigma and the settings are stored together or not
    // at all.
    if (auto fallo = GuardarAjustesGrupo(db, grupo, ajustes)) return fallo;
    if (transaccion.Commit() != 0) return FalloExplicado(db);
    return std::nullopt;
}

}  // namespace

ResultadoReanalisis ReanalizarGrupo(ODatabase& db, const std::string& grupo,
                                    const AjustesAnalisis& ajustes, double sigma,
                                    const COpciones& sesion, const ProgresoLote& progreso) {
    ResultadoReanalisis r;
    // Only the outcome matters here: the stored sigma is not used, but a Rechazada failure reveals
    // that the group does not exist.
    const auto actual = LeerSigma(db, grupo);
    if (const auto* fallo = std::get_if<FalloOperacion>(&actual)) {
        r.grupoInexistente = fallo->causa == CausaFallo::Rechazada;
        if (!r.grupoInexistente) r.falloBase = *fallo;
        return r;
    }
    const auto filas = ImagenesDeGrupo(db, grupo);
    if (const auto* fallo = std::get_if<FalloOperacion>(&filas)) {
        r.falloBase = *fallo;
        return r;
    }
    // The list is filled before the work starts, so images not reached after a stop still appear
    // in the result and in its total.
    for (const FilaImagen& fila : std::get<std::vector<FilaImagen>>(filas))
        r.imagenes.push_back({fila.nombre});
    const COpciones opciones = ConAjustes(sesion, ajustes);
    const float sigmaAnalisis = SigmaDeAnalisis(sigma);
    const int total = static_cast<int>(r.imagenes.size());
    for (int i = 0; i < total && !r.cancelado && !r.falloBase; ++i) {
        r.imagenes[i] = Reanalizar(db, r.imagenes[i].ruta, grupo, sigmaAnalisis, opciones);
        // A failed write becomes the run's own failure and ends the loop; the other states let it
        // go on.
        if (r.imagenes[i].estado == EstadoReanalisis::FalloEscritura)
            r.falloBase = FalloOperacion{CausaFallo::BaseDeDatos, Mensaje{r.imagenes[i].motivo}};
        // An empty progreso cannot cancel, and neither can a refusal after the last image: with 5
        // images, i = 4 makes i + 1 < total false, and the finished run goes on to save its
        // settings.
        r.cancelado = progreso && !progreso(i + 1, total) && i + 1 < total;
    }
    // After a partial run the group keeps its former sigma and settings. Images skipped for a
    // missing file or a failed analysis do not prevent saving.
    if (r.cancelado || r.falloBase) return r;
    r.falloBase = GuardarAjustesYSigma(db, grupo, ajustes, sigma);
    r.ajustesGuardados = !r.falloBase;
    return r;
}

int Reanalizadas(const ResultadoReanalisis& resultado) {
    return static_cast<int>(std::count_if(
        resultado.imagenes.begin(), resultado.imagenes.end(),
        [](const ImagenReanalizada& i) { return i.estado == EstadoReanalisis::Hecha; }));
}

std::vector<std::string> LineasReanalisis(const ResultadoReanalisis& r) {
    std::vector<std::string> lineas{"Reanalizadas: " + std::to_string(Reanalizadas(r)) + " de " +
                                    std::to_string(r.imagenes.size())};
    // Images with a failed write are left out because their reason is already the text of
    // falloBase, added below.
    for (const auto& imagen : r.imagenes)
        if (imagen.estado == EstadoReanalisis::SinFichero ||
            imagen.estado == EstadoReanalisis::FalloAnalisis)
            lineas.push_back("  " + imagen.ruta + ": " + imagen.motivo);
    if (r.falloBase)
        lineas.push_back("Reanálisis detenido por un fallo de la base de datos:\n" +
                         r.falloBase->mensaje.texto);
    return lineas;
}
