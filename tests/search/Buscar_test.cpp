// The search as one call, on both backends: what its caller sees of progress,
// the value it returns for every way a search ends, and the working tables
// left clean; and the same call run on a worker thread.

#include "search/Buscar.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "CColeccionPrueba.h"
#include "FrenteGrabador.h"
#include "search/CBusquedaEnHilo.h"
#include "search/CMotorBusqueda.h"

namespace {

constexpr const char* kIniciando = "Iniciando búsqueda ...";

// Records what the caller is shown; cancels once a given status text came.
class CAvanceGrabador : public CAvance {
public:
    std::vector<std::string> estados;
    bool visible = false;
    // Left empty, the recorder does not cancel.
    std::string cancelarTras;

    // Only the last visibility is kept, so a test sees how the search left the progress display.
    void Progreso(int /*posicion*/, bool v) override { visible = v; }
    void Estado(const std::string& texto) override {
        estados.push_back(texto);
        // Set from inside the status callback, so the search finds out the next time it asks
        // Cancelado(). Nothing resets the flag, so a recorder that has cancelled can't serve
        // another search.
        if (!cancelarTras.empty() && texto == cancelarTras) cancelado_ = true;
    }
    bool Cancelado() const override { return cancelado_; }

private:
    bool cancelado_ = false;
};

class BuscarTest : public PruebaPorMotor {
protected:
    void SetUp() override {
        PruebaPorMotor::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function; without this
        // check the lines below would use a fixture that isn't ready.
        if (IsSkipped() || HasFatalFailure()) return;
        modelo = Contorno({40, 25, 60, 30}, {0, 1, 0, 1}, {30, 20, 25, 25});
        // "igual" holds exactly the points of the query, which is why the tests can expect a
        // likeness of 100 for it; "menor" has only the first three of the four.
        base.Imagen("igual", "g", modelo);
        base.Imagen("menor", "g", {modelo[0], modelo[1], modelo[2]});
        peticion.ajustes = AjustesSql();
        peticion.grupo = "g";
        peticion.mejora = false;
        peticion.modelo = Consulta(modelo);
    }

    int Contar(const std::string& sql) { return base.Entero(sql, "C"); }
    void ExpectLimpio() {
        EXPECT_EQ(Contar("SELECT Count(*) AS C FROM PuntoCons"), 0);
        EXPECT_EQ(Contar("SELECT Count(*) AS C FROM PuntoM"), 0);
        // Sum gives NULL when there are no values to add; Coalesce turns that into the 0 being
        // compared.
        EXPECT_EQ(Contar("SELECT Coalesce(Sum(Penalizacion), 0) AS C FROM Imagen"), 0);
    }

    std::vector<PuntoPrueba> modelo;
    PeticionBusqueda peticion;
    CAvanceGrabador avance;
};

TEST_P(BuscarTest, ACompletedSearchReturnsItsSlotsWithTheProgressSeenFromStartToEnd) {
    // Both engines run on the same database, one after the other, so the clean-up check at the end
    // of each turn also guards the start of the next.
    for (MotorBusqueda motor : {MotorBusqueda::Sql, MotorBusqueda::Memoria}) {
        peticion.ajustes.motor = motor;
        CAvanceGrabador visto;
        const auto desenlace = Buscar(base.db, peticion, visto);
        ASSERT_TRUE(std::holds_alternative<ResultadoBusqueda>(desenlace));
        const ResultadoBusqueda& r = std::get<ResultadoBusqueda>(desenlace);
        ASSERT_FALSE(r.candidatos.empty());
        EXPECT_EQ(r.candidatos[0].Nombre, "igual");
        EXPECT_EQ(r.candidatos[0].Parecido, 100);
        EXPECT_TRUE(r.resultadoEscrito);
        EXPECT_EQ(base.Parecido("igual"), 100);
        ASSERT_FALSE(visto.estados.empty());
        EXPECT_EQ(visto.estados.front(), kIniciando);
        // The last status is an empty text and the progress is hidden: a finished search leaves
        // nothing on its caller's display.
        EXPECT_EQ(visto.estados.back(), "");
        EXPECT_FALSE(visto.visible);
        ExpectLimpio();
    }
}

TEST_P(BuscarTest, EveryFailureComesBackWithItsCauseAndTheTablesClean) {
    const struct {
        const char* nombre;
        std::vector<PuntoConsulta> puntos;
        const char* cancelarTras;
        CausaFallo causa;
        const char* texto;
    } casos[] = {
        {"cancelada", Consulta(modelo), kIniciando, CausaFallo::Cancelada, "Búsqueda cancelada."},
        {"valor",
         {{40, 0, 30}, {101, 1, 30}},
         "",
         CausaFallo::Valor,
         "Algún valor de curvatura no es válido."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        peticion.modelo = caso.puntos;
        // A fresh recorder for each case, since the cancelled state of the first would otherwise
        // carry over to the second.
        CAvanceGrabador visto;
        visto.cancelarTras = caso.cancelarTras;
        const auto desenlace = Buscar(base.db, peticion, visto);
        ASSERT_TRUE(std::holds_alternative<FalloBusqueda>(desenlace));
        EXPECT_EQ(std::get<FalloBusqueda>(desenlace).causa, caso.causa);
        EXPECT_EQ(std::get<FalloBusqueda>(desenlace).mensaje.texto, caso.texto);
        EXPECT_EQ(Contar("SELECT Count(*) AS C FROM Resultado"), 0);
        ExpectLimpio();
    }
}

TEST_P(BuscarTest, ASearchRefusedWhileAnotherRunsTouchesNothing) {
    ODatabase otra;
    ASSERT_EQ(base.AbrirOtra(otra), 0);
    CFrenteGrabador frentePrimera;
    CMotorBusqueda primera(otra, peticion.ajustes, frentePrimera);
    // Reserving without searching keeps the engine busy for as long as `primera` lives, so the
    // refusal doesn't depend on the timing of two running searches.
    ASSERT_TRUE(primera.Reservar());
    // Stands in for the working data of the search in progress. The count of 1 at the end shows
    // that the refused call neither emptied the table nor added to it.
    base.db.ExecuteSQL("INSERT INTO PuntoCons VALUES (1, 0, 50, 40, 1, 'igual')");
    const auto desenlace = Buscar(base.db, peticion, avance);
    ASSERT_TRUE(std::holds_alternative<FalloBusqueda>(desenlace));
    EXPECT_EQ(std::get<FalloBusqueda>(desenlace).causa, CausaFallo::Ocupada);
    EXPECT_EQ(std::get<FalloBusqueda>(desenlace).mensaje.texto,
              CMotorBusqueda::kMensajeOtraBusqueda);
    // The refusal has to come before the first status text, so the caller's display isn't
    // disturbed either.
    EXPECT_TRUE(avance.estados.empty());
    EXPECT_EQ(Contar("SELECT Count(*) AS C FROM PuntoCons"), 1);
}

TEST_P(BuscarTest, OnAWorkerTheOutcomeArrivesOnceTheWorkerIsFreeAndASecondSearchFollows) {
    CBusquedaEnHilo hilo(base.db);
    // The second turn reuses the same worker object, which shows that a finished search leaves it
    // ready for another.
    for (int vez = 0; vez < 2; ++vez) {
        std::optional<CBusquedaEnHilo::Desenlace> desenlace;
        std::atomic<bool> libreAlTerminar{false};
        std::vector<std::string> estados;
        hilo.Iniciar(peticion, {{},
                                [&](const std::string& texto) { estados.push_back(texto); },
                                [&](CBusquedaEnHilo::Desenlace d) {
                                    // Asked inside the final callback, because that is where a
                                    // caller may want to start its next search; checking only
                                    // after Esperar() would not show it.
                                    libreAlTerminar = !hilo.Ocupado();
                                    desenlace = std::move(d);
                                }});
        // The callbacks write to locals of this turn through references, so the wait must come
        // before those are read and before they go out of scope.
        hilo.Esperar();
        EXPECT_FALSE(hilo.Ocupado());
        EXPECT_TRUE(libreAlTerminar.load());
        ASSERT_TRUE(desenlace.has_value());
        EXPECT_TRUE(std::holds_alternative<ResultadoBusqueda>(*desenlace)) << "vez " << vez;
        EXPECT_EQ(estados.front(), kIniciando);
    }
}

TEST_P(BuscarTest, AWorkerGoingAwayCancelsItsSearchAndWaitsForTheCleanUp) {
    // Declared outside the inner block so that it outlives the worker, whose callback may still
    // write to it while the worker is being destroyed.
    std::optional<CausaFallo> causa;
    {
        CBusquedaEnHilo hilo(base.db);
        hilo.Iniciar(peticion, {{}, {}, [&](CBusquedaEnHilo::Desenlace d) {
                                    if (auto* f = std::get_if<FalloBusqueda>(&d)) causa = f->causa;
                                }});
    }
    // The search may have finished before the cancellation reached it, and then no cause is
    // stored. Only when there is a failure must it be the cancellation.
    if (causa) EXPECT_EQ(*causa, CausaFallo::Cancelada);
    // Runs right after the destructor: had that returned without waiting, the tables could still
    // hold rows of the search.
    ExpectLimpio();
}

TRAZALIA_POR_MOTOR(BuscarTest);

}  // namespace
