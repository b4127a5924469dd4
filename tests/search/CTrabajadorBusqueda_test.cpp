// The search worker on both backends: the order of its steps as the front end
// sees them, and the clean-up after every way a search can end.

#include "search/CTrabajadorBusqueda.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <latch>

#include "CColeccionPrueba.h"
#include "FrenteTrabajadorGrabador.h"
#include "search/CMotorBusqueda.h"
#include "settings/COpciones.h"

namespace {

using Llamadas = std::vector<std::string>;

// The calls that open a search by typed data. The input is captured before the button or the
// progress bar changes, so a search that is turned down at that point leaves the window as it was.
const Llamadas kInicioPorDatos = {
    "capturar",   "boton:Cancelar", "reinicio", "estado:Iniciando búsqueda ...",
    "progreso:0", "visible:1",      "edicion:0"};
// The closing calls are the same after success, cancellation or error. The button is always
// enabled again, since a cancellation may have greyed it.
const Llamadas kFinPorDatos = {
    "progreso:0", "visible:0", "estado:", "boton:Buscar", "habilitar:1", "edicion:1"};

// Builds points that share 100 equally by integer division: four get 25 each, three get 33 and add
// up to 99. The list must not be empty, or the division is by zero. The real distance is four
// times the other, so a test can tell which of the two was used.
std::vector<PuntoPrueba> Puntos(std::initializer_list<int> curvaturas) {
    std::vector<PuntoPrueba> puntos;
    const int distancia = 100 / static_cast<int>(curvaturas.size());
    int signo = 0;
    // The sign flips before it is stored, so it runs 1, 0, 1, 0.
    for (int c : curvaturas) puntos.push_back({c, signo ^= 1, distancia, distancia * 4});
    return puntos;
}

bool Contiene(const Llamadas& llamadas, const std::string& llamada) {
    return std::find(llamadas.begin(), llamadas.end(), llamada) != llamadas.end();
}

bool EmpiezaPor(const Llamadas& llamadas, const Llamadas& inicio) {
    return llamadas.size() >= inicio.size() &&
           std::equal(inicio.begin(), inicio.end(), llamadas.begin());
}

bool TerminaEn(const Llamadas& llamadas, const Llamadas& fin) {
    // Both sequences are compared from the back, once the size check has made sure that there are
    // enough calls.
    return llamadas.size() >= fin.size() && std::equal(fin.rbegin(), fin.rend(), llamadas.rbegin());
}

// "name:similarity" per row of the list.
std::vector<std::string> Describir(const std::vector<FilaResultado>& lista) {
    std::vector<std::string> filas;
    for (const FilaResultado& f : lista)
        filas.push_back(f.imagen + ":" + std::to_string(f.parecido));
    return filas;
}

class TrabajadorTest : public ::testing::TestWithParam<MotorPrueba> {
protected:
    void SetUp() override {
        std::string motivo;
        // A backend that can't be prepared skips its tests and gives the reason.
        if (!base_.Crear(GetParam(), &motivo)) GTEST_SKIP() << motivo;
        opciones_.ValoresPorDefecto();
        // Set after the defaults, which would otherwise have the last word on the engine.
        opciones_.motor = MotorBusqueda::Sql;
        base_.Grupo("G");
        // The first image is the model itself, the second has an extra point of curvature 5 and
        // the third lacks the point of 45. One search thus meets an equal, a larger and a smaller
        // image.
        base_.Imagen("/col/a/uno.bmp", "G", modelo_);
        base_.Imagen("/col/b/dos.bmp", "G", Puntos({30, 5, 60, 20, 45}));
        base_.Imagen("/col/c/tres.bmp", "G", Puntos({30, 60, 20}));
        frente_.opciones.grupo = "G";
        frente_.opciones.mejora = false;
        frente_.puntos = Filas(modelo_);
    }

    int Contar(const std::string& tabla) {
        return base_.Entero("SELECT Count(*) AS N FROM " + tabla, "N");
    }
    int SumaPenalizaciones() {
        // Sum gives null over an empty table; Coalesce turns that into 0.
        return base_.Entero("SELECT Coalesce(Sum(Penalizacion), 0) AS S FROM Imagen", "S");
    }
    // What a search must leave behind however it ends: no working rows and no penalties. Resultado
    // is not included, because its rows are the outcome and must outlive the search.
    void ExpectLimpio() {
        EXPECT_EQ(Contar("PuntoCons"), 0);
        EXPECT_EQ(Contar("PuntoM"), 0);
        EXPECT_EQ(SumaPenalizaciones(), 0);
    }
    // Runs one search to its end with a fresh worker.
    void Buscar() {
        CTrabajadorBusqueda trabajador(base_.db, opciones_, frente_);
        trabajador.PulsarBoton();
        // The recorded calls and the list are read only after this wait, when the worker no longer
        // writes to them.
        trabajador.Esperar();
        EXPECT_FALSE(trabajador.Ocupado());
    }

    CColeccionPrueba base_;
    COpciones opciones_ = AjustesSql();
    CFrenteTrabajadorGrabador frente_;
    const std::vector<PuntoPrueba> modelo_ = Puntos({30, 60, 20, 45});
};

TEST_P(TrabajadorTest, CompletedSearchRunsTheStepsInOrderAndSelectsTheFirstRow) {
    Buscar();
    const auto llamadas = frente_.Llamadas();
    EXPECT_TRUE(EmpiezaPor(llamadas, kInicioPorDatos)) << ::testing::PrintToString(llamadas);
    // The three images are listed, and the selection comes after the list is filled because it
    // needs a first row.
    const Llamadas fin = {"lista:3", "candidatos:3", "seleccion"};
    Llamadas esperado = fin;
    esperado.insert(esperado.end(), kFinPorDatos.begin(), kFinPorDatos.end());
    EXPECT_TRUE(TerminaEn(llamadas, esperado)) << ::testing::PrintToString(llamadas);
    ASSERT_EQ(frente_.lista.size(), 3u);
    EXPECT_EQ(frente_.lista[0].imagen, "uno.bmp");
    // The stored path is split for the list: the folder goes here and the file name in imagen.
    EXPECT_EQ(frente_.lista[0].carpeta, "/col/a");
    EXPECT_EQ(frente_.lista[0].parecido, 100);
    EXPECT_EQ(base_.Resultado().size(), 3u);
    ExpectLimpio();
}

TEST_P(TrabajadorTest, CancelDuringPhaseTwoGreysTheButtonAndCleansUp) {
    CTrabajadorBusqueda trabajador(base_.db, opciones_, frente_);
    int penalizacionesAlCancelar = 0;
    // Runs in the middle of the search, at the start of phase 2, so the cancellation arrives at
    // the same step each time. The handler has to be in place before the first press of the
    // button.
    frente_.alMostrarEstado = [&](const std::string& texto) {
        if (texto != "Fase 2: Imágenes menores.") return;
        penalizacionesAlCancelar = SumaPenalizaciones();
        // The same button starts a search when idle and cancels it while one is running.
        trabajador.PulsarBoton();  // the click on "Cancelar" arrives now
    };
    trabajador.PulsarBoton();
    trabajador.Esperar();

    // Without penalties at this moment, the final check for a clean database would prove nothing.
    EXPECT_GT(penalizacionesAlCancelar, 0);  // phase 1 reduced the image of 5 points
    const auto llamadas = frente_.Llamadas();
    EXPECT_TRUE(Contiene(llamadas, "habilitar:0"));
    EXPECT_FALSE(Contiene(llamadas, "seleccion"));
    // The list is emptied, but the count still shows the 3 candidates found before the
    // cancellation.
    Llamadas esperado = {"lista:0", "candidatos:3"};
    esperado.insert(esperado.end(), kFinPorDatos.begin(), kFinPorDatos.end());
    EXPECT_TRUE(TerminaEn(llamadas, esperado)) << ::testing::PrintToString(llamadas);
    EXPECT_TRUE(base_.Resultado().empty());
    ExpectLimpio();
}

TEST_P(TrabajadorTest, InvalidPointEndsWithItsMessageAndCleansUp) {
    // The front end hands over text. As a number 05 would be in range; it is the leading zero that
    // makes it invalid.
    frente_.puntos[1].curvatura = "05";
    Buscar();
    const auto llamadas = frente_.Llamadas();
    EXPECT_TRUE(Contiene(llamadas, "mensaje:Trazalia:Algún valor de curvatura no es válido."));
    EXPECT_TRUE(TerminaEn(llamadas, kFinPorDatos));
    EXPECT_TRUE(frente_.lista.empty());
    EXPECT_TRUE(base_.Resultado().empty());
    ExpectLimpio();
}

TEST_P(TrabajadorTest, SearchWithoutCandidatesEndsWithAnEmptyList) {
    // Twelve points against stored images of three to five: none is close enough in size to become
    // a candidate.
    frente_.puntos = Filas(Puntos({10, 20, 30, 40, 50, 60, 70, 80, 90, 15, 25, 35}));
    Buscar();
    const auto llamadas = frente_.Llamadas();
    EXPECT_FALSE(Contiene(llamadas, "seleccion"));
    // An empty result is still shown, so the rows of an earlier search don't stay on the screen.
    Llamadas esperado = {"lista:0", "candidatos:0"};
    esperado.insert(esperado.end(), kFinPorDatos.begin(), kFinPorDatos.end());
    EXPECT_TRUE(TerminaEn(llamadas, esperado)) << ::testing::PrintToString(llamadas);
    ExpectLimpio();
}

// An image whose NumPuntos has no points behind it leaves its candidate
// slot unnamed, and Resultado gets a row without a name.
TEST_P(TrabajadorTest, ARowWithoutANameStopsWithAnErrorInsteadOfBeingListed) {
    // Declares four points, the size of the model, and has none in Punto.
    ASSERT_EQ(base_.db.ExecuteSQL("INSERT INTO Imagen VALUES ('/col/d/cuatro.bmp', 4, 0, 0, 'G')"),
              0);
    Buscar();
    const auto llamadas = frente_.Llamadas();
    EXPECT_TRUE(Contiene(llamadas,
                         "mensaje:Trazalia:La búsqueda ha leído un resultado sin nombre. La base "
                         "de datos puede estar dañada (use «bd comprobar»)."))
        << ::testing::PrintToString(llamadas);
    EXPECT_TRUE(frente_.lista.empty());
    EXPECT_TRUE(TerminaEn(llamadas, kFinPorDatos));
    ExpectLimpio();
}

TEST_P(TrabajadorTest, PatternSearchRunsInsteadOfThePhasedSearch) {
    frente_.opciones.patron = true;
    // The pattern is compared by real distance. The typed value has to be 100, not the 25 of the
    // phased search, for the first image to reach a similarity of 100.
    for (std::size_t i = 0; i < modelo_.size(); ++i) {
        frente_.puntos[i].distancia = std::to_string(modelo_[i].distanciaReal);
    }
    Buscar();
    // This status text tells the two kinds of search apart, as both end with the same calls.
    EXPECT_TRUE(Contiene(frente_.Llamadas(), "estado:Buscando el patrón en las imágenes ..."));
    ASSERT_FALSE(frente_.lista.empty());
    EXPECT_EQ(frente_.lista[0].parecido, 100);
    EXPECT_TRUE(TerminaEn(frente_.Llamadas(), kFinPorDatos));
    ExpectLimpio();
}

TEST_P(TrabajadorTest, SearchByImageWithoutAnImageStartsNothing) {
    // A row from an earlier search: if it is still there at the end, the start was abandoned
    // before the old results were cleared.
    base_.db.ExecuteSQL("INSERT INTO Resultado VALUES ('/anterior.bmp', 80, 4)");
    frente_.opciones.fuente = FuenteModelo::Imagen;
    CTrabajadorBusqueda trabajador(base_.db, opciones_, frente_);
    trabajador.PulsarBoton();
    // Nothing was started, so the worker is idle straight after the press and the wait below
    // returns at once.
    EXPECT_FALSE(trabajador.Ocupado());
    trabajador.Esperar();
    EXPECT_EQ(frente_.Llamadas(), Llamadas{"capturar"});
    EXPECT_EQ(base_.Resultado().size(), 1u);
}

TEST_P(TrabajadorTest, SearchRefusedWhileAnotherRunsTouchesNothing) {
    ODatabase otra;
    ASSERT_EQ(base_.AbrirOtra(otra), 0);
    CFrenteTrabajadorGrabador otroFrente;
    CMotorBusqueda otraBusqueda(otra, opciones_, otroFrente);
    ASSERT_TRUE(otraBusqueda.Reservar());
    // Stands for the working data of the search that holds the reservation; a clean-up by the
    // refused one would delete it.
    otra.ExecuteSQL("INSERT INTO PuntoM (Orden,Signo,Distancia,Curvatura) VALUES (1,0,50,40)");
    base_.db.ExecuteSQL("INSERT INTO Resultado VALUES ('/anterior.bmp', 80, 4)");

    Buscar();

    // The refusal comes right after the capture, before the opening calls, so there are no closing
    // calls to undo them.
    const Llamadas esperado = {
        "capturar", std::string("mensaje:Trazalia:") + CMotorBusqueda::kMensajeOtraBusqueda};
    EXPECT_EQ(frente_.Llamadas(), esperado);
    EXPECT_EQ(Contar("PuntoM"), 1);
    EXPECT_EQ(base_.Resultado().size(), 1u);
    otraBusqueda.Liberar();
}

TEST_P(TrabajadorTest, ClosingDuringASearchCancelsAndWaitsForTheCleanUp) {
    {
        // The inner block destroys the worker straight after the start. The search may have got to
        // any step by then, so only the closing calls and the clean database are checked, not the
        // result.
        CTrabajadorBusqueda trabajador(base_.db, opciones_, frente_);
        trabajador.PulsarBoton();
    }
    EXPECT_TRUE(TerminaEn(frente_.Llamadas(), kFinPorDatos));
    ExpectLimpio();
}

TEST_P(TrabajadorTest, ASecondSearchStartsAfterTheFirstHasEnded) {
    CTrabajadorBusqueda trabajador(base_.db, opciones_, frente_);
    trabajador.PulsarBoton();
    trabajador.Esperar();
    trabajador.PulsarBoton();
    trabajador.Esperar();
    const auto llamadas = frente_.Llamadas();
    EXPECT_EQ(std::count(llamadas.begin(), llamadas.end(), "seleccion"), 2);
    // Three rows and not six: the second search replaces the results of the first.
    EXPECT_EQ(base_.Resultado().size(), 3u);
    ExpectLimpio();
}

// An options dialog edits the record on the front end's thread while the
// worker runs: each change alters the result of the next search, none of the
// running one's.
TEST_P(TrabajadorTest, SettingsChangedDuringASearchApplyFromTheNextOne) {
    // Each change must be large enough to alter the list of these three images, or the last check
    // of the loop fails.
    const struct {
        const char* nombre;
        void (*cambiar)(COpciones&);
    } casos[] = {
        {"penalización", [](COpciones& o) { o.penalizacion = 10; }},
        {"márgenes", [](COpciones& o) { o.margenMayor = o.margenMenor = 0; }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Undoes the change made by the previous case, so each one is measured against the
        // defaults.
        opciones_.ValoresPorDefecto();
        opciones_.motor = MotorBusqueda::Sql;
        Buscar();
        const auto conLosDeAntes = Describir(frente_.lista);

        CTrabajadorBusqueda trabajador(base_.db, opciones_, frente_);
        // Two latches fix the order between the threads: the worker reports that it has started
        // and then waits until the settings have been changed. Without them the change could land
        // before the start or after the end, and the test would prove nothing.
        std::latch empezada(1);
        std::latch cambiados(1);
        frente_.alMostrarEstado = [&](const std::string& texto) {
            // A latch may not be counted down below zero, so the handler reacts only to the
            // opening text, which is shown once per search.
            if (texto != "Iniciando búsqueda ...") return;
            empezada.count_down();
            cambiados.wait();  // the engine has read nothing yet
        };
        trabajador.PulsarBoton();
        empezada.wait();
        caso.cambiar(opciones_);
        cambiados.count_down();
        trabajador.Esperar();
        // The handler refers to the latches, which end with this pass of the loop, and the next
        // search would call it again.
        frente_.alMostrarEstado = nullptr;
        // The running search works with the settings it had at the start, although the record
        // changed before the engine read anything.
        EXPECT_EQ(Describir(frente_.lista), conLosDeAntes);
        ExpectLimpio();

        Buscar();
        // The change did take hold, but only for a search started after it.
        EXPECT_NE(Describir(frente_.lista), conLosDeAntes);
    }
}

// Runs each test on both databases and puts the name of the backend in the test name.
INSTANTIATE_TEST_SUITE_P(Backends, TrabajadorTest,
                         ::testing::Values(MotorPrueba::Sqlite, MotorPrueba::Postgresql),
                         [](const auto& info) { return NombreMotor(info.param); });

}  // namespace
