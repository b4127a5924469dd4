/*
 * Runs a batch of searches with one lane per connection. The lanes draw indexes from a shared
 * atomic counter and store each outcome in the slot of its example, so the results keep the order
 * of the examples whichever lane finishes first. A failure stops the round through a flag in
 * Ronda; cancellation uses a flag of the object, which Ejecutar does not reset.
 */
#include "evaluation/ConsultasEvaluacion.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>
#include <variant>

#include "db/ODatabase.h"
#include "evaluation/CAvanceEvaluacion.h"
#include "formatos/DecodificadorQt.h"
#include "search/Buscar.h"
#include "session/EjemploBusqueda.h"

namespace {

using Reloj = std::chrono::steady_clock;

double MilisegundosDesde(Reloj::time_point inicio) {
    return std::chrono::duration<double, std::milli>(Reloj::now() - inicio).count();
}

}  // namespace

// What the lanes of one Ejecutar share.
struct CConsultasEvaluacion::Ronda {
    // Keeps references to Ejecutar's arguments and lives on its stack, so the lanes must be joined
    // before Ejecutar returns. hechas gets its full size here, so lanes fill slots without
    // resizing it.
    Ronda(const OpcionesBusqueda& b, const std::vector<std::string>& e, const Avance& a)
        : base(b), ejemplos(e), avance(a), hechas(e.size()) {}

    const OpcionesBusqueda& base;
    const std::vector<std::string>& ejemplos;
    const Avance& avance;
    std::atomic<int> siguiente{0};
    std::atomic<bool> detenida{false};
    std::mutex mutex;  // guards hechas, terminadas and the progress calls
    std::vector<ConsultaHecha> hechas;
    int terminadas = 0;
};

std::vector<ConsultaHecha> CConsultasEvaluacion::Ejecutar(const std::vector<ODatabase*>& conexiones,
                                                          const OpcionesBusqueda& base,
                                                          const std::vector<std::string>& ejemplos,
                                                          const Avance& avance) {
    Ronda ronda(base, ejemplos, avance);
    PrepararDecodificadores();
    std::vector<std::thread> carriles;
    for (ODatabase* db : conexiones) {
        // Without a thread to spare, the lane runs here (and likely takes
        // every query left).
        try {
            carriles.emplace_back([this, db, &ronda] { Carril(*db, ronda); });
        } catch (const std::system_error&) {
            Carril(*db, ronda);
        }
    }
    for (auto& carril : carriles) carril.join();
    return std::move(ronda.hechas);
}

void CConsultasEvaluacion::Carril(ODatabase& db, Ronda& ronda) {
    const int total = static_cast<int>(ronda.ejemplos.size());
    // Each increment gives an index to a single lane. With three examples and two lanes, 0, 1 and
    // 2 are searched, and 3 and 4 end the loops. An index drawn after a stop is dropped and its
    // slot stays empty.
    for (int i = ronda.siguiente++; i < total && !ronda.detenida && !Cancelada();
         i = ronda.siguiente++)
        Anotar(ronda, i, Consultar(db, ronda, i));
}

ConsultaHecha CConsultasEvaluacion::Consultar(ODatabase& db, const Ronda& ronda, int i) {
    const std::string& ruta = ronda.ejemplos[i];
    const auto inicio = Reloj::now();
    const EjemploCargado ejemplo = CargarEjemplo(ruta, {ajustes_.convertirColor == 1});
    if (ejemplo.codigo != kAnalisisCorrecto)
        return {{}, 0, FalloOperacion{CausaFallo::Analisis, MensajeDeCarga(ejemplo.codigo)}};
    // A copy for this query, because UsarEjemplo writes into it while other lanes read the same
    // base.
    OpcionesBusqueda opciones = ronda.base;
    UsarEjemplo(ejemplo, ruta, &opciones);
    CAvanceEvaluacion avance(cancelada_);
    const auto desenlace = Buscar(db, PeticionDeOpciones(opciones, ajustes_), avance);
    if (const auto* fallo = std::get_if<FalloBusqueda>(&desenlace)) {
        // Returned without a failure, so a cancelled search does not set detenida; only
        // Cancelada() tells this empty result from a real one.
        if (fallo->causa == CausaFallo::Cancelada) return {};
        return {{}, MilisegundosDesde(inicio), *fallo};
    }
    const ResultadoBusqueda& resultado = std::get<ResultadoBusqueda>(desenlace);
    std::vector<FilaResultado> lista = ListaDeCandidatos(resultado.candidatos, opciones);
    if (const auto imposible = FilaImposible(lista))
        return {
            {}, MilisegundosDesde(inicio), FalloOperacion{CausaFallo::Otra, Mensaje{*imposible}}};
    return {std::move(lista), MilisegundosDesde(inicio), std::nullopt};
}

void CConsultasEvaluacion::Cancelar() { cancelada_.store(true); }

// The callback runs under the lock, so its counts arrive in increasing order, but a slow one holds
// up the other lanes as they finish. Failed and cancelled queries count as finished too.
void CConsultasEvaluacion::Anotar(Ronda& ronda, int i, ConsultaHecha hecha) {
    std::lock_guard bloqueo(ronda.mutex);
    if (hecha.fallo) ronda.detenida = true;
    ronda.hechas[i] = std::move(hecha);
    ++ronda.terminadas;
    if (ronda.avance) ronda.avance(ronda.terminadas, static_cast<int>(ronda.ejemplos.size()));
}
