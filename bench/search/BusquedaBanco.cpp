// Timed searches over synthetic collections of 1,000 and 10,000 images: the
// phased search with 1-improvement, with rotation, and the pattern search,
// each with a typical 12-point query over all groups, as one call runs them
// (clean-up included); the executor is the settings' default.

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <memory>
#include <vector>

#include "BaseDatosBanco.h"
#include "ColeccionSintetica.h"
#include "db/ODatabase.h"
#include "search/Buscar.h"
#include "session/PuntosBusqueda.h"

namespace {

enum class ClaseBusqueda { FasesConMejora, Rotacion, Patron };

const char* NombreBusqueda(ClaseBusqueda clase) {
    switch (clase) {
        case ClaseBusqueda::FasesConMejora:
            return "fases_1mejora";
        case ClaseBusqueda::Rotacion:
            return "rotacion";
        case ClaseBusqueda::Patron:
            return "patron";
    }
    return "";
}

// Opening comes before the timed loop, so generating a missing collection never counts towards the
// search time. A failure to open marks this benchmark as skipped with its error and lets the
// others run.
void Medir(benchmark::State& estado, MotorBanco motor, int imagenes, ClaseBusqueda clase) {
    ODatabase db;
    std::string error;
    if (!AbrirColeccion(db, motor, imagenes, &error)) {
        estado.SkipWithError(error.c_str());
        return;
    }
    PeticionBusqueda peticion;
    peticion.ajustes.ValoresPorDefecto();
    // The flags exclude one another: Rotacion and Patron both run with mejora off, and Patron
    // changes the search type instead of setting a flag.
    peticion.mejora = clase == ClaseBusqueda::FasesConMejora;
    peticion.rotacion = clase == ClaseBusqueda::Rotacion;
    if (clase == ClaseBusqueda::Patron) peticion.tipo = TipoBusqueda::Patron;
    // Default parameters suffice because Llenar changes only the number of images; seed and family
    // settings must agree on both sides for the query to be a relative of generated families.
    // Pattern searches get distances in samples, the others in percent.
    peticion.modelo =
        ConsultaDeFilas(ModeloTipico(ParametrosColeccion{}, clase == ClaseBusqueda::Patron));
    CAvance mudo;
    std::variant<ResultadoBusqueda, FalloBusqueda> desenlace;
    // The outcome is declared outside the loop so that the last search's result is still there for
    // the counters.
    for (auto _ : estado) desenlace = Buscar(db, peticion, mudo);
    if (const auto* fallo = std::get_if<FalloBusqueda>(&desenlace)) {
        estado.SkipWithError(fallo->mensaje.texto.c_str());
        return;
    }
    const auto& candidatos = std::get<ResultadoBusqueda>(desenlace).candidatos;
    estado.counters["comparadas"] = static_cast<double>(candidatos.size());
    // Calling front() on an empty list is undefined, so a search without candidates reports 0.
    estado.counters["mejor"] = candidatos.empty() ? 0 : candidatos.front().Parecido;
}

// Each available engine gets six benchmarks, two sizes by three searches, under names such as
// "sqlite/rotacion/1000".
void Registrar() {
    for (auto motor : {MotorBanco::Sqlite, MotorBanco::Postgresql}) {
        if (!MotorDisponible(motor)) continue;
        for (int imagenes : {1000, 10000}) {
            for (auto clase :
                 {ClaseBusqueda::FasesConMejora, ClaseBusqueda::Rotacion, ClaseBusqueda::Patron}) {
                const auto nombre =
                    fmt::format("{}/{}/{}", NombreMotor(motor), NombreBusqueda(clase), imagenes);
                // Wall-clock time is used because a PostgreSQL server works in another process,
                // whose effort this one's CPU time would miss. Iterations are fixed at 3 for 1,000
                // images and 1 for 10,000, which bounds the run.
                benchmark::RegisterBenchmark(nombre.c_str(), Medir, motor, imagenes, clase)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime()
                    ->Iterations(imagenes >= 10000 ? 1 : 3);
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Registration has to precede the run, which only sees benchmarks that are already registered.
    Registrar();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
