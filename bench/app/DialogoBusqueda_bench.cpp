// Responsiveness of "Búsqueda por datos" while its worker searches 10,000
// images (SQLite; PostgreSQL too when TRAZALIA_TEST_PG names a server). A
// search starts with a typical query over every group; meanwhile the dialog
// is repainted and a zero-delay timer is posted every few milliseconds, and
// the worst delays are reported; then "Cancelar" is clicked and the time
// until the button greys out and until the dialog is idle again is reported.
//
//   bench_dialogo_busqueda --benchmark_counters_tabular=true
// Counters in milliseconds: repintado_max (the slowest repaint), latencia_max
// (the slowest wait of a posted event: how long a click or a paint waits),
// cancelar (click to button disabled), parada (click to "Buscar" again, the
// clean-up included).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <string>

#include "app/CFrenteDialogos.h"
#include "app/common/CRejilla.h"
#include "app/search/CBusqDatos.h"
#include "bench/search/BaseDatosBanco.h"
#include "bench/search/ColeccionSintetica.h"
#include "db/ODatabase.h"
#include "settings/COpciones.h"

namespace {

constexpr int kImagenes = 10000;
// How long the dialog is measured while the search runs.
constexpr int kMedicionMs = 1000;

class CFrenteSilencioso : public CFrenteDialogos {
public:
    RespuestaMensaje MostrarMensaje(QWidget*, const Mensaje& m) override {
        return RespuestaSinUsuario(m);
    }
    void MostrarAyuda(const QString&) override {}
    QString ElegirFichero(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString ElegirFicheroNuevo(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString ElegirCarpeta(QWidget*, const QString&, const QString&) override { return {}; }
};

double Ms(const QElapsedTimer& reloj) { return reloj.nsecsElapsed() / 1e6; }

bool EnReposo(const QPushButton& boton) {
    return boton.isEnabled() && boton.text().remove('&') == "Buscar";
}

// Types the query through the point editor, as a user would.
void Teclear(CBusqDatos& d) {
    ParametrosColeccion parametros;
    parametros.imagenes = kImagenes;
    const auto puntos = ModeloTipico(parametros, false);
    d.findChild<QLineEdit*>("numPuntos")->setText(QString::number(puntos.size()));
    QTest::mouseClick(d.findChild<QPushButton*>("generar"), Qt::LeftButton);
    auto& tabla = d.findChild<CRejilla*>("rejillaPuntos")->Tabla();
    auto* signo = d.findChild<QComboBox*>("signo");
    for (int i = 0; i < static_cast<int>(puntos.size()); ++i) {
        tabla.setCurrentCell(i, 0);
        d.findChild<QLineEdit*>("curvatura")->setText(QString::fromStdString(puntos[i].curvatura));
        d.findChild<QLineEdit*>("distancia")->setText(QString::fromStdString(puntos[i].distancia));
        signo->setCurrentIndex(signo->findText(QString::fromStdString(puntos[i].signo)));
    }
    d.findChild<QCheckBox*>("todos")->setChecked(true);
}

struct Medida {
    double repintado = 0;
    double latencia = 0;
    double cancelar = 0;
    double parada = 0;
    bool completa = false;  // the search ended before the cancel
};

// Repaints and posts a timer until the time is up, keeping the worst of each.
void MedirDuranteBusqueda(CBusqDatos& d, QPushButton& boton, Medida& m) {
    QElapsedTimer total;
    total.start();
    while (total.elapsed() < kMedicionMs && !EnReposo(boton)) {
        QElapsedTimer reloj;
        reloj.start();
        d.repaint();
        m.repintado = std::max(m.repintado, Ms(reloj));
        bool llegado = false;
        reloj.restart();
        QTimer::singleShot(0, &d, [&] { llegado = true; });
        while (!llegado) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        m.latencia = std::max(m.latencia, Ms(reloj));
        QTest::qWait(5);
    }
}

Medida UnaBusqueda(ODatabase& db, const COpciones& opciones) {
    CFrenteSilencioso frente;
    CBusqDatos d(db, opciones, frente, nullptr);
    d.show();
    Teclear(d);
    auto& boton = *d.findChild<QPushButton*>("buscar");
    Medida m;
    QTest::mouseClick(&boton, Qt::LeftButton);
    MedirDuranteBusqueda(d, boton, m);
    m.completa = EnReposo(boton);
    if (m.completa) return m;  // a click now would start another search
    QElapsedTimer reloj;
    reloj.start();
    QTest::mouseClick(&boton, Qt::LeftButton);
    if (!boton.isEnabled()) m.cancelar = Ms(reloj);
    while (!EnReposo(boton)) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    m.parada = Ms(reloj);
    return m;
}

void BM_DialogoDuranteBusqueda(benchmark::State& estado, MotorBanco motor) {
    ODatabase db;
    std::string error;
    if (!MotorDisponible(motor) || !AbrirColeccion(db, motor, kImagenes, &error)) {
        estado.SkipWithError(error.empty() ? "motor no disponible" : error.c_str());
        return;
    }
    COpciones opciones;
    opciones.ValoresPorDefecto();
    Medida peor;
    for (auto _ : estado) {
        const Medida m = UnaBusqueda(db, opciones);
        estado.SetIterationTime(m.parada / 1000);
        peor.repintado = std::max(peor.repintado, m.repintado);
        peor.latencia = std::max(peor.latencia, m.latencia);
        peor.cancelar = std::max(peor.cancelar, m.cancelar);
        peor.parada = std::max(peor.parada, m.parada);
        peor.completa = peor.completa || m.completa;
    }
    estado.counters["repintado_max"] = peor.repintado;
    estado.counters["latencia_max"] = peor.latencia;
    estado.counters["cancelar"] = peor.cancelar;
    estado.counters["parada"] = peor.parada;
    if (peor.completa) estado.SetLabel("la búsqueda terminó antes de cancelarla");
}

}  // namespace

BENCHMARK_CAPTURE(BM_DialogoDuranteBusqueda, sqlite, MotorBanco::Sqlite)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DialogoDuranteBusqueda, postgresql, MotorBanco::Postgresql)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
