/*
 * Runs a batch registration and answers questions about its outcome. RegistrarImagenes opens the
 * group through CRegistro, gives up at once if the group is refused, and otherwise hands the files
 * to RegistrarLote. The remaining functions only read the resulting LoteRegistrado: they work from
 * the state kept for each file, so no separate totals exist that could disagree with the list.
 */
#include "session/RegistroImagenes.h"

#include <fmt/core.h>

#include <algorithm>

#include "collection/CRegistro.h"

namespace {

int Contar(const LoteRegistrado& lote, EstadoRegistro estado) {
    return static_cast<int>(
        std::count_if(lote.ficheros.begin(), lote.ficheros.end(),
                      [&](const auto& f) { return f.resultado.estado == estado; }));
}

// Refused for a reason of its own: the database's failure is told once, apart,
// and an image already registered is no failure.
bool Rechazado(const RegistroFichero& f) {
    return f.resultado.estado == EstadoRegistro::FalloAnalisis;
}

// Gives the first file whose rows could not be written, or null. The pointer leads into
// lote.ficheros, so it holds only while that vector lives unchanged.
const RegistroFichero* FalloDeLaBase(const LoteRegistrado& lote) {
    const auto f = std::find_if(lote.ficheros.begin(), lote.ficheros.end(), [](const auto& f) {
        return f.resultado.estado == EstadoRegistro::FalloEscritura;
    });
    return f == lote.ficheros.end() ? nullptr : &*f;
}

// Every line of the text two spaces in, under the line that introduces it.
std::string Sangrado(std::string texto) {
    texto.insert(0, "  ");
    // The search resumes just past the newline, at the spaces inserted there, so no newline is
    // handled twice: "a\nb" becomes "  a\n  b".
    for (auto p = texto.find('\n'); p != std::string::npos; p = texto.find('\n', p + 1))
        texto.insert(p + 1, "  ");
    return texto;
}

void AnadirDetencion(const LoteRegistrado& lote, std::vector<std::string>& lineas) {
    const RegistroFichero* fallo = FalloDeLaBase(lote);
    if (fallo == nullptr) return;
    lineas.push_back(
        fmt::format("Registro detenido por un fallo de la base de datos en {}:", fallo->ruta));
    lineas.push_back(Sangrado(fallo->resultado.mensaje.texto));
    lineas.push_back(fmt::format("Las imágenes registradas se conservan; {} sin intentar.",
                                 Contar(lote, EstadoRegistro::NoIntentada)));
}

}  // namespace

LoteRegistrado RegistrarImagenes(ODatabase& db, const COpciones& opciones, const std::string& grupo,
                                 const std::vector<std::string>& ficheros, int trabajos,
                                 const ProgresoLote& progreso) {
    LoteRegistrado lote;
    CRegistro registro(db, opciones, grupo);
    // Returning here leaves ficheros empty, so a refused group is told apart by grupoRechazado and
    // not by the state of any file.
    if (registro.FalloGrupo()) {
        lote.grupoRechazado = registro.FalloGrupo();
        return lote;
    }
    lote.ficheros =
        RegistrarLote(registro, opciones, ficheros, trabajos, [&](int hechos, int total) {
            // An empty progreso makes the whole expression false without being called, so a batch
            // without a callback is never marked as cancelled. The lambda writes into lote by
            // reference, which is why lote is declared before the call.
            lote.cancelado = progreso && !progreso(hechos, total);
            return !lote.cancelado;
        });
    return lote;
}

int Registradas(const LoteRegistrado& lote) { return Contar(lote, EstadoRegistro::Registrada); }

bool DetenidoPorLaBase(const LoteRegistrado& lote) {
    // A refused group has no files to search, so its own cause is looked at as well; a refusal
    // with another cause does not count.
    return FalloDeLaBase(lote) != nullptr ||
           (lote.grupoRechazado && lote.grupoRechazado->causa == CausaFallo::BaseDeDatos);
}

// A file left NoIntentada makes this false, so a batch stopped early with files untried does not
// pass. An empty list under an accepted group gives true.
bool LoteSinFallos(const LoteRegistrado& lote) {
    return !lote.grupoRechazado &&
           std::all_of(lote.ficheros.begin(), lote.ficheros.end(), [](const auto& f) {
               return f.resultado.estado == EstadoRegistro::Registrada ||
                      f.resultado.estado == EstadoRegistro::Duplicada;
           });
}

std::vector<std::string> LineasResumen(const LoteRegistrado& lote) {
    // Without this return a refused group would read as "Registradas: 0 de 0", with its reason
    // lost.
    if (lote.grupoRechazado) return {lote.grupoRechazado->mensaje.texto};
    std::vector<std::string> lineas{
        fmt::format("Registradas: {} de {}", Registradas(lote), lote.ficheros.size())};
    if (const int ya = Contar(lote, EstadoRegistro::Duplicada); ya > 0)
        lineas.push_back(fmt::format("Ya registradas: {}", ya));
    AnadirDetencion(lote, lineas);
    if (lote.cancelado)
        lineas.push_back(fmt::format(
            "Registro cancelado: las imágenes registradas se conservan; {} sin intentar.",
            Contar(lote, EstadoRegistro::NoIntentada)));
    // Of five files with three registered, one duplicated and one refused, the lines are
    // "Registradas: 3 de 5", "Ya registradas: 1", "Rechazadas: 1" and the refused file with its
    // reason.
    const auto rechazadas = std::count_if(lote.ficheros.begin(), lote.ficheros.end(), Rechazado);
    if (rechazadas == 0) return lineas;
    lineas.push_back(fmt::format("Rechazadas: {}", rechazadas));
    for (const auto& f : lote.ficheros)
        if (Rechazado(f))
            lineas.push_back(fmt::format("  {}: {}", f.ruta, f.resultado.mensaje.texto));
    return lineas;
}
