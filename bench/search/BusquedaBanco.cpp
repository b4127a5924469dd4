// Timed searches over synthetic collections of 1,000 and 10,000 images: the
// phased search with 1-improvement, with rotation, and the pattern search,
// each with a typical 12-point query over all groups, as the search worker
// runs them (clean-up included).

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <memory>
#include <vector>

#include "BaseDatosBanco.h"
#include "ColeccionSintetica.h"
#include "db/ODatabase.h"
#include "search/CInterfazTrabajador.h"
#include "search/CTablaCandidatos.h"
#include "search/CTrabajadorBusqueda.h"
#include "settings/COpciones.h"

namespace {

enum class TipoBusqueda { FasesConMejora, Rotacion, Patron };

const char* NombreBusqueda(TipoBusqueda tipo) {
    switch (tipo) {
        case TipoBusqueda::FasesConMejora:
            return "fases_1mejora";
        case TipoBusqueda::Rotacion:
            return "rotacion";
        case TipoBusqueda::Patron:
            return "patron";
    }
    return "";
}

// A front end that shows nothing and keeps what a benchmark reports.
class CFrenteMudo : public CInterfazTrabajador {
public:
    OpcionesBusqueda opciones;
    std::vector<FilaPunto> puntos;
    int comparadas = 0;
    int mejor = 0;
    std::vector<std::string> mensajes;

    const OpcionesBusqueda& Opciones() const override { return opciones; }
    void CapturarOpciones() override {}
    void EstadoBusqueda(const std::string&) override {}
    int PosicionProgreso() const override { return posicion_; }
    void FijarProgreso(int p) override { posicion_ = p; }
    void MostrarProgreso(bool) override {}
    RespuestaMensaje MostrarMensaje(const Mensaje& m) override {
        mensajes.push_back(m.texto);
        return RespuestaSinUsuario(m);
    }
    void ReiniciarLista() override {}
    std::vector<FilaPunto> LeerPuntos() const override { return puntos; }
    void EscribirPuntos(const std::vector<FilaPunto>& filas) override { puntos = filas; }
    void TextoBoton(const std::string&) override {}
    void HabilitarBoton(bool) override {}
    void HabilitarEdicionPuntos(bool) override {}
    void MostrarResultados(const std::vector<FilaResultado>& filas) override {
        mejor = filas.empty() ? 0 : filas.front().parecido;
    }
    void SeleccionarPrimerResultado() override {}
    void CandidatosAntesDeLiberar(const CTablaCandidatos* candidatos) override {
        comparadas = candidatos ? candidatos->Capacidad() : 0;
    }

private:
    int posicion_ = 0;
};

void Buscar(benchmark::State& estado, MotorBanco motor, int imagenes, TipoBusqueda tipo) {
    ODatabase db;
    std::string error;
    if (!AbrirColeccion(db, motor, imagenes, &error)) {
        estado.SkipWithError(error.c_str());
        return;
    }
    COpciones opciones;
    opciones.ValoresPorDefecto();
    CFrenteMudo frente;
    frente.opciones.todos = true;
    frente.opciones.mejora = tipo == TipoBusqueda::FasesConMejora;
    frente.opciones.rotacion = tipo == TipoBusqueda::Rotacion;
    frente.opciones.patron = tipo == TipoBusqueda::Patron;
    frente.puntos = ModeloTipico(ParametrosColeccion{}, tipo == TipoBusqueda::Patron);
    CTrabajadorBusqueda trabajador(db, opciones, frente);
    for (auto _ : estado) {
        trabajador.PulsarBoton();
        trabajador.Esperar();
    }
    if (!frente.mensajes.empty()) estado.SkipWithError(frente.mensajes.front().c_str());
    estado.counters["comparadas"] = frente.comparadas;
    estado.counters["mejor"] = frente.mejor;
}

void Registrar() {
    for (auto motor : {MotorBanco::Sqlite, MotorBanco::Postgresql}) {
        if (!MotorDisponible(motor)) continue;
        for (int imagenes : {1000, 10000}) {
            for (auto tipo :
                 {TipoBusqueda::FasesConMejora, TipoBusqueda::Rotacion, TipoBusqueda::Patron}) {
                const auto nombre =
                    fmt::format("{}/{}/{}", NombreMotor(motor), NombreBusqueda(tipo), imagenes);
                benchmark::RegisterBenchmark(nombre.c_str(), Buscar, motor, imagenes, tipo)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime()
                    ->Iterations(imagenes >= 10000 ? 1 : 3);
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    Registrar();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
