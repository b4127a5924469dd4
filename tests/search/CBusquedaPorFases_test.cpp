/*
 * Checks the phased search: phase 1 scores images with as many points as the model or more, phase
 * 2 those with fewer, and when mejora is set a third phase handles the sizes one above and one
 * below the model. Tests adjust the fixture's request and margins, run a search, and compare the
 * slots, the recorder's trace and the rows of Resultado. The cancellation and bad-value tests
 * build a new recorder and engine for each case and empty the working tables afterwards, since all
 * cases share one database.
 */
#include "search/CBusquedaPorFases.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "CColeccionPrueba.h"
#include "FrenteGrabador.h"
#include "db/CDialecto.h"
#include "search/CMotorBusqueda.h"
#include "settings/COpciones.h"

namespace {

const char* const kFase1 = "Fase 1: Imágenes mayores e iguales.";
const char* const kFase2 = "Fase 2: Imágenes menores.";
const char* const kSuperior = "Fase 3: 1-Mejora superior.";
const char* const kInferior = "Fase 3: 1-Mejora inferior.";

// Moves the starting point forward by k, which must lie between 0 and the number of points. With k
// = 2, points a b c d e become c d e a b. The argument is a copy, so the caller's contour stays as
// it was.
std::vector<PuntoPrueba> Girado(std::vector<PuntoPrueba> puntos, int k) {
    std::rotate(puntos.begin(), puntos.begin() + k, puntos.end());
    return puntos;
}

class CBusquedaPorFasesTest : public PruebaPorMotor {
protected:
    void SetUp() override {
        PruebaPorMotor::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // With the four-point model of ColeccionDeTamanos, margins of 2 admit sizes 2 to 6, which
        // leaves out i1 and i7.
        ajustes.margenMayor = 2;
        ajustes.margenMenor = 2;
        ajustes.penalizacion = 5;
        frente.peticion.mejora = false;
        frente.visible = true;
        // What a search writes replaces this; an unfinished one leaves it.
        base.db.ExecuteSQL("INSERT INTO Resultado VALUES ('previo', 1, 1)");
    }

    // Model of four points and one image of every count from 1 to 7. i5 is
    // the model with one more point in front, i3 the model without its last
    // point (whose distance went to the point before).
    void ColeccionDeTamanos() {
        modelo = Contorno({40, 25, 60, 30}, {0, 1, 0, 1}, {30, 20, 25, 25});
        frente.peticion.modelo = Consulta(modelo);
        const std::vector<PuntoPrueba> extra = Contorno({15, 35, 45}, {1, 0, 1}, {10, 10, 10});
        base.Imagen("i1", "g", {modelo[0]});
        base.Imagen("i2", "g", {modelo[0], modelo[1]});
        base.Imagen("i3", "g", Contorno({40, 25, 60}, {0, 1, 0}, {30, 20, 50}));
        base.Imagen("i4", "g", modelo);
        // Dropping the first point of i5 hands its distance 10 to the point before it, the last
        // one: 15 + 10 = 25. What remains is exactly the model, so the only loss in its score is
        // the cost of the removal.
        base.Imagen("i5", "g",
                    Contorno({15, 40, 25, 60, 30}, {1, 0, 1, 0, 1}, {10, 30, 20, 25, 15}));
        base.Imagen("i6", "g", {modelo[0], modelo[1], modelo[2], modelo[3], extra[0], extra[1]});
        base.Imagen("i7", "g",
                    {modelo[0], modelo[1], modelo[2], modelo[3], extra[0], extra[1], extra[2]});
    }

    // Returns what the engine's Buscar returned, which is true for cancelled and rejected searches
    // too. The slots must be described before the working tables are emptied and the engine is
    // destroyed.
    bool Buscar() {
        CMotorBusqueda motor(base.db, ajustes, frente);
        const bool reservada = motor.Buscar();
        slots = DescribirSlots(motor.Candidatos());
        motor.VaciarTablasTrabajo();
        return reservada;
    }

    COpciones ajustes = AjustesSql();
    CFrenteGrabador frente;
    std::vector<PuntoPrueba> modelo;
    std::vector<std::string> slots;
};

TEST_P(CBusquedaPorFasesTest, SinMejoraLaFase1PuntuaIgualesYMayoresYLaFase2Menores) {
    ColeccionDeTamanos();
    ASSERT_TRUE(Buscar());
    EXPECT_EQ(slots, (std::vector<std::string>{"i4/4", "i5/5", "i6/6", "i3/3", "i2/2"}));
    EXPECT_EQ(frente.estados, (std::vector<std::string>{kFase1, kFase2, ""}));
    // Phase 2 covers sizes 3 and 2, so its first step is 100 / 2 + 1 = 51 and the second is capped
    // at 100.
    EXPECT_EQ(frente.progresos, (std::vector<int>{0, 100, 0, 51, 100}));
    EXPECT_FALSE(frente.visible);
    EXPECT_TRUE(frente.mensajes.empty());
    EXPECT_EQ(base.Resultado().size(), 5u);
    EXPECT_EQ(base.Parecido("i4"), 100);
    EXPECT_EQ(base.Parecido("previo"), -1);
}

// PostgreSQL plans the queries over PuntoCons from its statistics: the first
// search gives the table some, since an emptied table would never get any.
TEST_P(CBusquedaPorFasesTest, LaPrimeraBusquedaDaEstadisticasAPuntoCons) {
    if (base.db.Dialecto().Nombre() != "postgresql") GTEST_SKIP() << "PostgreSQL only";
    // PostgreSQL folds unquoted identifiers to lower case, so the table has to be looked up as
    // 'puntocons'. The view has rows for a table only once it has been analysed, hence the 0
    // before the search.
    const std::string estadisticas =
        "SELECT COUNT(*) AS n FROM pg_stats WHERE schemaname = current_schema() AND "
        "tablename = 'puntocons'";
    ASSERT_EQ(base.Entero(estadisticas, "n"), 0);
    ColeccionDeTamanos();
    ASSERT_TRUE(Buscar());
    // Buscar has already emptied the working tables here, so this also shows that the statistics
    // outlive the rows they were taken from.
    EXPECT_GT(base.Entero(estadisticas, "n"), 0);
}

TEST_P(CBusquedaPorFasesTest, ConMejoraLosVecinosDeNSePuntuanEnLaFase3) {
    ColeccionDeTamanos();
    frente.peticion.mejora = true;
    ASSERT_TRUE(Buscar());
    // Slots follow the order of scoring: sizes 4 and 6 in phase 1, size 2 in phase 2, then i5 from
    // the upper improvement and i3 from the lower one.
    EXPECT_EQ(slots, (std::vector<std::string>{"i4/4", "i6/6", "i2/2", "i5/5", "i3/3"}));
    EXPECT_EQ(frente.estados, (std::vector<std::string>{kFase1, kFase2, kSuperior, kInferior, ""}));
    // 100 / (2 * 4) + 1 = 13 per run: four upper runs (typed points never drop
    // the last one) and four lower ones.
    EXPECT_EQ(frente.progresos,
              (std::vector<int>{0, 100, 0, 100, 0, 13, 26, 39, 52, 65, 78, 91, 100}));
    EXPECT_EQ(base.Resultado().size(), 5u);
    // Removing i5's first point costs 0.75 + 20; removing the model's last
    // point for i3 costs 1.5 + 25.
    EXPECT_EQ(base.Parecido("i5"), 100 - 21);
    EXPECT_EQ(base.Parecido("i3"), 100 - 26);
}

// Each run of the 1-improvement starts from no penalties at all: the resets
// between runs also clear what phases 1 and 2 charged (sizes 6 and 2), not
// only the run's own size.
TEST_P(CBusquedaPorFasesTest, CadaPasadaDeLaMejoraEmpiezaSinPenalizaciones) {
    ColeccionDeTamanos();
    frente.peticion.mejora = true;
    std::vector<int> sumas;
    // Reads the penalties at each movement of the bar during the improvement. Calling back() needs
    // a recorded status, so this relies on phase 1 announcing itself before it first moves the
    // bar.
    frente.alFijarProgreso = [&] {
        if (frente.estados.back() == kSuperior || frente.estados.back() == kInferior)
            sumas.push_back(
                base.Entero("SELECT Coalesce(Sum(Penalizacion), 0) AS S FROM Imagen", "S"));
    };
    ASSERT_TRUE(Buscar());
    // Phase 3 records nine bar values but only eight sums are expected: its return to 0 has to
    // come before the upper improvement is announced.
    EXPECT_EQ(sumas, std::vector<int>(8, 0));  // four upper runs, four lower ones
}

TEST_P(CBusquedaPorFasesTest, SinImagenesDeNMasUnoLaBarraSaltaA50) {
    ColeccionDeTamanos();
    base.db.ExecuteSQL("DELETE FROM Imagen WHERE Nombre = 'i5'");
    frente.peticion.mejora = true;
    ASSERT_TRUE(Buscar());
    // Without an upper neighbour the first half is passed over in one jump to 50. The four lower
    // runs then add 13 each: 63, 76, 89 and 102, capped at 100.
    EXPECT_EQ(frente.progresos, (std::vector<int>{0, 100, 0, 100, 0, 50, 63, 76, 89, 100}));
    EXPECT_EQ(slots.size(), 4u);
}

TEST_P(CBusquedaPorFasesTest, LaBarraDeLaFase2AvanzaPorElMargenMenor) {
    ajustes.margenMenor = 5;
    frente.peticion.modelo =
        Consulta(Contorno({1, 2, 3, 4, 5, 6}, {0, 0, 0, 0, 0, 0}, {10, 10, 10, 10, 10, 50}));
    ASSERT_TRUE(Buscar());
    // Each step of phase 2 is 100 divided by the sizes still to do, plus 1. Five sizes give 21,
    // then 26 more is 47 and 34 more is 81; adding 51 passes the end and is capped, as is the last
    // step.
    EXPECT_EQ(frente.progresos, (std::vector<int>{0, 100, 0, 21, 47, 81, 100, 100}));
    EXPECT_TRUE(slots.empty());
    // Finding no image is still a finished search, so "previo" is gone although nothing replaced
    // it.
    EXPECT_TRUE(base.Resultado().empty());
}

TEST_P(CBusquedaPorFasesTest, UnaImagenIgualAlModeloDa100YUnaGiradaSoloConRotacion) {
    modelo = Contorno({40, 10, 70, 25, 55}, {0, 1, 0, 1, 0}, {10, 30, 20, 25, 15});
    frente.peticion.modelo = Consulta(modelo);
    base.Imagen("igual", "g", modelo);
    base.Imagen("girada", "g", Girado(modelo, 2));
    ASSERT_TRUE(Buscar());
    EXPECT_EQ(base.Parecido("igual"), 100);
    EXPECT_LT(base.Parecido("girada"), 100);

    frente.peticion.rotacion = true;
    // The recorder keeps adding to its lists, so the values of the first search must go before the
    // second one is compared from its beginning.
    frente.progresos.clear();
    ASSERT_TRUE(Buscar());
    EXPECT_EQ(base.Parecido("igual"), 100);
    EXPECT_EQ(base.Parecido("girada"), 100);
    // Five rotations advance the bar by 100 / 5 + 1 each.
    EXPECT_EQ(std::vector<int>(frente.progresos.begin(), frente.progresos.begin() + 6),
              (std::vector<int>{0, 21, 42, 63, 84, 100}));
}

TEST_P(CBusquedaPorFasesTest, SoloPuntuaElGrupoElegidoAunqueSuNombreLleveComillas) {
    modelo = Contorno({40, 10, 70}, {0, 1, 0}, {30, 30, 40});
    frente.peticion.modelo = Consulta(modelo);
    // The apostrophes would end an SQL literal early if the name were pasted in unescaped. The
    // image "fuera" has the same contour, so only the group can keep it out.
    base.Imagen("dentro", "O'Brien's", modelo);
    base.Imagen("fuera", "otro", modelo);
    frente.peticion.grupo = "O'Brien's";
    ASSERT_TRUE(Buscar());
    EXPECT_TRUE(frente.mensajes.empty());
    EXPECT_EQ(slots, (std::vector<std::string>{"dentro/3"}));
    EXPECT_EQ(base.Parecido("dentro"), 100);
}

// A case stops the search either at a given reading of the stop flag or after a given status is
// announced. The field estados lists what must have been announced by then.
struct Cancelacion {
    const char* nombre;
    int pararEnLectura;
    const char* pararTrasEstado;
    std::vector<std::string> estados;
};

TEST_P(CBusquedaPorFasesTest, CancelarEnCadaFaseNoEscribeResultado) {
    const std::vector<Cancelacion> casos = {
        {"al empezar", 1, "", {}},
        {"fase 1", 0, kFase1, {kFase1}},
        {"fase 2", 0, kFase2, {kFase1, kFase2}},
        {"mejora superior", 0, kSuperior, {kFase1, kFase2, kSuperior}},
        {"mejora inferior", 0, kInferior, {kFase1, kFase2, kSuperior, kInferior}},
    };
    ColeccionDeTamanos();
    frente.peticion.mejora = true;
    for (const Cancelacion& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        CFrenteGrabador otro;
        otro.peticion = frente.peticion;
        otro.visible = true;
        otro.pararEnLectura = caso.pararEnLectura;
        otro.pararTrasEstado = caso.pararTrasEstado;
        CMotorBusqueda motor(base.db, ajustes, otro);
        ASSERT_TRUE(motor.Buscar());
        EXPECT_EQ(otro.estados, caso.estados);
        EXPECT_TRUE(otro.visible);
        EXPECT_TRUE(otro.mensajes.empty());
        ASSERT_EQ(base.Resultado().size(), 1u);
        EXPECT_EQ(base.Resultado()[0].nombre, "previo");
        // The next case reuses this database, so rows and penalties left by the interrupted search
        // have to be cleared. The three counts below confirm it, including the charges made on
        // Imagen.
        motor.VaciarTablasTrabajo();
        EXPECT_EQ(base.Entero("SELECT Count(*) AS C FROM PuntoCons", "C"), 0);
        EXPECT_EQ(base.Entero("SELECT Count(*) AS C FROM PuntoM", "C"), 0);
        EXPECT_EQ(base.Entero("SELECT Sum(Penalizacion) AS S FROM Imagen", "S"), 0);
    }
}

struct ValorMalo {
    PuntoConsulta punto;
    const char* mensaje;
};

TEST_P(CBusquedaPorFasesTest, UnValorTecleadoNoValidoParaLaBusquedaAntesDeConsultar) {
    // Curvature and distance run from 0 to 100 here, so 101 and -1 fall just outside. The limit on
    // distance is far below the 50000 that the pattern search accepts.
    const std::vector<ValorMalo> casos = {
        {{101, 0, 30}, "Algún valor de curvatura no es válido."},
        {{-1, 0, 30}, "Algún valor de curvatura no es válido."},
        {{40, 0, 101}, "Algún valor de distancia no es válido."},
        {{40, 0, -1}, "Algún valor de distancia no es válido."},
        {{40, -1, 30}, "Algún valor de signo no es válido"},
    };
    base.Imagen("a", "g", Contorno({40, 10}, {0, 1}, {50, 50}));
    for (const ValorMalo& caso : casos) {
        SCOPED_TRACE(caso.mensaje);
        CFrenteGrabador otro;
        otro.peticion = frente.peticion;
        // The bad value goes second, behind a point whose curvature and distance are both 0 and
        // must be accepted. The check therefore has to look beyond the first point.
        otro.peticion.modelo = std::vector<PuntoConsulta>{{0, 1, 0}, caso.punto};
        CMotorBusqueda motor(base.db, ajustes, otro);
        ASSERT_TRUE(motor.Buscar());
        ASSERT_EQ(otro.mensajes.size(), 1u);
        EXPECT_EQ(otro.mensajes[0].texto, caso.mensaje);
        EXPECT_EQ(otro.mensajes[0].icono, IconoMensaje::Stop);
        EXPECT_EQ(otro.mensajes[0].titulo, "Trazalia");
        EXPECT_EQ(base.Entero("SELECT Count(*) AS C FROM FSQL_QUERY", "C"), 0);
        EXPECT_EQ(base.Resultado()[0].nombre, "previo");
        motor.VaciarTablasTrabajo();
    }
}

TEST_P(CBusquedaPorFasesTest, UnConteoQueNoSePuedeAbrirTerminaConElTextoDeLaBase) {
    frente.peticion.modelo = Consulta(Contorno({40, 10}, {0, 1}, {50, 50}));
    base.db.ExecuteSQL("DROP TABLE Imagen");
    ASSERT_TRUE(Buscar());
    ASSERT_EQ(frente.mensajes.size(), 1u);
    EXPECT_EQ(frente.mensajes[0].icono, IconoMensaje::Advertencia);
    // The wording comes from the database and differs between backends, so only its presence is
    // checked.
    EXPECT_FALSE(frente.mensajes[0].texto.empty());
    // No phase has been announced, so the failing count comes before phase 1 starts.
    EXPECT_TRUE(frente.estados.empty());
    EXPECT_TRUE(slots.empty());
}

TRAZALIA_POR_MOTOR(CBusquedaPorFasesTest);

}  // namespace
