// Ctrl-C during a search of the command line: the search is cancelled like
// "Cancelar" and its clean-up has run when the wait returns.

#include "cli/EsperaBusqueda.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "CColeccionPrueba.h"
#include "cli/CFrenteBusquedaCli.h"
#include "search/CTrabajadorBusqueda.h"
#include "settings/COpciones.h"

namespace {

// The command line's front end, interrupted when a given phase starts.
class CFrenteInterrumpido : public CFrenteBusquedaCli {
public:
    using CFrenteBusquedaCli::CFrenteBusquedaCli;
    std::string interrumpirEn;
    int senal = SIGINT;

    void EstadoBusqueda(const std::string& texto) override {
        CFrenteBusquedaCli::EstadoBusqueda(texto);
        if (texto == interrumpirEn) ::kill(::getpid(), senal);  // as the terminal sends it
    }
};

std::vector<PuntoPrueba> Puntos(int n) {
    std::vector<PuntoPrueba> puntos;
    for (int i = 0; i < n; ++i) puntos.push_back({10 + 7 * i, i % 2, 100 / n, 400 / n});
    return puntos;
}

std::vector<FilaPunto> Filas(int n) {
    std::vector<FilaPunto> filas;
    for (const auto& p : Puntos(n)) {
        filas.push_back({std::to_string(filas.size() + 1), std::to_string(p.curvatura),
                         p.signo == 0 ? "+" : "-", std::to_string(p.distancia)});
    }
    return filas;
}

class EsperaBusquedaTest : public PruebaPorMotor {
protected:
    void SetUp() override {
        PruebaPorMotor::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        opciones_.ValoresPorDefecto();
        opciones_.motor = MotorBusqueda::Sql;  // slow enough to be interrupted midway
        base.Grupo("G");
        for (int n : {4, 5, 6, 3})
            base.Imagen("/col/img" + std::to_string(n) + ".bmp", "G", Puntos(n));
        opcionesBusqueda_.grupo = "G";
    }
    COpciones opciones_;
    OpcionesBusqueda opcionesBusqueda_;
};

TEST_P(EsperaBusquedaTest, CompletedSearchIsNotCancelled) {
    CFrenteBusquedaCli frente(opcionesBusqueda_, Filas(4), nullptr, false);
    CTrabajadorBusqueda trabajador(base.db, opciones_, frente);
    EXPECT_FALSE(EsperarBusqueda(trabajador));
    EXPECT_FALSE(frente.HuboError());
    ASSERT_FALSE(frente.Lista().empty());
    EXPECT_EQ(frente.Lista().front().nombre, "/col/img4.bmp");
    EXPECT_EQ(frente.Lista().front().parecido, 100);
    EXPECT_EQ(frente.Candidatos().size(), 4u);
}

TEST_P(EsperaBusquedaTest, InterruptCancelsAndTheCleanUpRuns) {
    for (int senal : {SIGINT, SIGTERM}) {
        CFrenteInterrumpido frente(opcionesBusqueda_, Filas(4), nullptr, false);
        frente.interrumpirEn = "Fase 1: Imágenes mayores e iguales.";
        frente.senal = senal;
        CTrabajadorBusqueda trabajador(base.db, opciones_, frente);
        EXPECT_TRUE(EsperarBusqueda(trabajador)) << senal;
        EXPECT_FALSE(trabajador.Ocupado());
        EXPECT_TRUE(frente.Lista().empty());
        EXPECT_EQ(base.Entero("SELECT Count(*) AS N FROM Resultado", "N"), 0);
        EXPECT_EQ(base.Entero("SELECT Count(*) AS N FROM PuntoCons", "N"), 0);
        EXPECT_EQ(base.Entero("SELECT Count(*) AS N FROM PuntoM", "N"), 0);
        EXPECT_EQ(base.Entero("SELECT Coalesce(Sum(Penalizacion), 0) AS S FROM Imagen", "S"), 0);
    }
}

TRAZALIA_POR_MOTOR(EsperaBusquedaTest);

}  // namespace
