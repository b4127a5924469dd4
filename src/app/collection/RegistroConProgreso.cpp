/*
 * Runs a batch registration with a progress dialog as its callback, then condenses the finished
 * batch into one message. The summary joins the result lines, adds at most one piece of contour
 * advice and picks the icon from whether the batch had failures.
 */
#include "app/collection/RegistroConProgreso.h"

#include <algorithm>
#include <functional>
#include <thread>

#include "app/collection/CDialogoProgreso.h"
#include "app/collection/ConsejoContorno.h"

namespace {

// hardware_concurrency may return 0 when the count is unknown, so at least one job is requested.
int Trabajos() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

// The advice of the first refused contour, once.
std::string Consejo(const LoteRegistrado& lote) {
    for (const auto& fichero : lote.ficheros) {
        // Only analysis failures can carry advice; a code whose advice is empty does not end the
        // search, so a later file may still supply it.
        if (fichero.resultado.estado != EstadoRegistro::FalloAnalisis) continue;
        const std::string consejo = ConsejoContorno(fichero.resultado.codigo);
        if (!consejo.empty()) return consejo;
    }
    return {};
}

}  // namespace

LoteRegistrado RegistrarConProgreso(QWidget* padre, ODatabase& db, const COpciones& opciones,
                                    const std::string& grupo,
                                    const std::vector<std::string>& ficheros) {
    const int total = static_cast<int>(ficheros.size());
    CDialogoProgreso progreso(padre,
                              QString("Registrando %1 imágenes en el grupo «%2»...")
                                  .arg(total)
                                  .arg(QString::fromStdString(grupo)),
                              total, "progresoRegistro");
    return RegistrarImagenes(db, opciones, grupo, ficheros, Trabajos(), std::ref(progreso));
}

Mensaje ResumenLote(const LoteRegistrado& lote) {
    std::string texto;
    for (const auto& linea : LineasResumen(lote)) texto += (texto.empty() ? "" : "\n") + linea;
    // The advice is appended with no separator added here, and is empty when no file calls for it.
    texto += Consejo(lote);
    return {texto, LoteSinFallos(lote) ? IconoMensaje::Informacion : IconoMensaje::Advertencia};
}
