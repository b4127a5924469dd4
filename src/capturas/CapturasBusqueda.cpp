#include "capturas/CapturasBusqueda.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QFileDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <memory>
#include <vector>

#include "app/common/CRejilla.h"
#include "app/search/CMiniaturas.h"

namespace {

// A step waits until its condition holds, polled this often.
constexpr int kSondeoMs = 5;
constexpr int kPlazoMs = 30000;
// Time for a window to be laid out and painted before it is grabbed.
constexpr int kPinturaMs = 400;

struct Paso {
    std::function<bool()> listo;
    std::function<void()> accion;
};

// Runs the steps in order, each once its condition holds; gives up (closing
// the dialog) when one does not come within kPlazoMs.
class CGuion : public QObject {
public:
    explicit CGuion(std::vector<Paso> pasos) : pasos_(std::move(pasos)) {
        connect(&reloj_, &QTimer::timeout, this, &CGuion::Sondear);
        reloj_.start(kSondeoMs);
    }

private:
    void Sondear() {
        if (siguiente_ == pasos_.size()) return deleteLater();
        if (!pasos_[siguiente_].listo()) {
            if ((esperado_ += kSondeoMs) > kPlazoMs) Abandonar();
            return;
        }
        esperado_ = 0;
        pasos_[siguiente_++].accion();
    }
    void Abandonar() {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->done(QDialog::Rejected);
        siguiente_ = pasos_.size();
    }

    std::vector<Paso> pasos_;
    std::size_t siguiente_ = 0;
    int esperado_ = 0;
    QTimer reloj_;
};

template <typename T>
T* Modal(const char* nombre) {
    auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
    return w && (!nombre || w->objectName() == nombre) ? w : nullptr;
}

QDialog* Dialogo(const char* nombre) { return Modal<QDialog>(nombre); }

template <typename T>
T* Hijo(const char* dialogo, const char* nombre) {
    auto* d = Dialogo(dialogo);
    return d ? d->findChild<T*>(nombre) : nullptr;
}

void Pulsar(const char* dialogo, const char* boton) {
    if (auto* b = Hijo<QPushButton>(dialogo, boton)) b->click();
}

bool Buscando(const char* dialogo) {
    auto* progreso = Hijo<QProgressBar>(dialogo, "progreso");
    return progreso && progreso->isVisible() && progreso->value() > 0;
}

bool EnReposo(const char* dialogo) {
    auto* boton = Hijo<QPushButton>(dialogo, "buscar");
    return boton && boton->isEnabled() && boton->text().remove('&') == "Buscar";
}

// A pause before grabbing, measured by the polling itself.
std::function<bool()> Tras(int ms) {
    auto inicio = std::make_shared<qint64>(-1);
    return [inicio, ms] {
        const qint64 ahora = QDateTime::currentMSecsSinceEpoch();
        if (*inicio < 0) *inicio = ahora;
        return ahora - *inicio >= ms;
    };
}

void Raton(QWidget* destino, QEvent::Type tipo, QPoint donde) {
    const QPointF punto(donde);
    QMouseEvent evento(tipo, punto, destino->mapToGlobal(punto), Qt::LeftButton,
                       tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(destino, &evento);
}

// Drags over every row of the import dialog's point list, as a user does.
void ArrastrarPuntos() {
    auto* lista = Hijo<CRejilla>("importar", "listaPuntos");
    if (!lista || lista->Filas() < 2) return;
    auto& tabla = lista->Tabla();
    const auto centro = [&](int fila) {
        return tabla.visualRect(tabla.model()->index(fila, 0)).center();
    };
    Raton(tabla.viewport(), QEvent::MouseButtonPress, centro(0));
    Raton(tabla.viewport(), QEvent::MouseMove, centro(tabla.rowCount() - 1));
    Raton(tabla.viewport(), QEvent::MouseButtonRelease, centro(tabla.rowCount() - 1));
}

// Grabs a search dialog in the middle of its search. A search of the sample
// collection in memory ends before the next frame, so a grab timed from
// outside shows the dialog idle again. Qt runs the tasks the search posts to
// its dialog (progress, status, the end) in order: before each one runs, the
// dialog is grabbed as soon as its bar shows progress, which is always before
// the end is taken. The dialog itself runs as shipped.
class CCapturaEnMarcha : public QObject {
public:
    CCapturaEnMarcha(const char* dialogo, std::function<void()> guardar,
                     std::shared_ptr<bool> hecha)
        : dialogo_(dialogo), guardar_(std::move(guardar)), hecha_(std::move(hecha)) {
        if (auto* d = Dialogo(dialogo_)) {
            setParent(d);
            d->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        auto* d = Dialogo(dialogo_);
        if (*hecha_ || objeto != d || evento->type() != QEvent::MetaCall || !Buscando(dialogo_))
            return false;
        d->layout()->activate();
        guardar_();
        *hecha_ = true;
        d->removeEventFilter(this);
        return false;
    }

private:
    const char* dialogo_;
    std::function<void()> guardar_;
    std::shared_ptr<bool> hecha_;
};

std::function<void()> Guardar(const GuardarCaptura& guardar, const char* dialogo,
                              const QString& fichero) {
    return [=] { guardar(Dialogo(dialogo), fichero); };
}

void Disparar(QWidget& ventana, const char* accion) {
    if (auto* comando = ventana.findChild<QAction*>(accion)) comando->trigger();
}

// Searches, grabbing the dialog while the bar moves (CCapturaEnMarcha) and
// once it is idle.
std::vector<Paso> BuscarYCapturar(const GuardarCaptura& guardar, const char* dialogo,
                                  const QString& base) {
    auto enMarcha = std::make_shared<bool>(false);
    return {
        {Tras(kPinturaMs), Guardar(guardar, dialogo, base + ".png")},
        {[] { return true; },
         [=] {
             new CCapturaEnMarcha(dialogo, Guardar(guardar, dialogo, base + "_buscando.png"),
                                  enMarcha);
             Pulsar(dialogo, "buscar");
         }},
        // A search that never showed progress has no such picture: told as a
        // failed grab.
        {[=] { return EnReposo(dialogo); },
         [=] {
             if (!*enMarcha) guardar(nullptr, base + "_buscando.png");
         }},
        {Tras(kPinturaMs), Guardar(guardar, dialogo, base + "_resultados.png")},
        {[] { return true; },
         [=] {
             if (auto* vistas = Hijo<QTabWidget>(dialogo, "vistasResultados"))
                 vistas->setCurrentIndex(1);
         }},
        // The thumbnails are read a few at a time once shown.
        {[=] {
             auto* miniaturas = Hijo<CMiniaturas>(dialogo, "miniaturas");
             return miniaturas && miniaturas->Pendientes() == 0;
         },
         [] {}},
        {Tras(kPinturaMs), Guardar(guardar, dialogo, base + "_miniaturas.png")},
        // Closed as "&Cerrar" would once asked: the typed points are not the user's.
        {[] { return true; },
         [=] {
             if (auto* d = Dialogo(dialogo)) d->done(QDialog::Rejected);
         }},
    };
}

}  // namespace

void CapturarBusquedaImagen(QWidget& ventana, const QString& ejemplo, GuardarCaptura guardar) {
    std::vector<Paso> pasos = {
        {[] { return Dialogo("busquedaImagen") != nullptr; },
         [] { QTimer::singleShot(0, [] { Pulsar("busquedaImagen", "examinar"); }); }},
        {[] { return Modal<QFileDialog>(nullptr) != nullptr; },
         [ejemplo] {
             auto* elegir = Modal<QFileDialog>(nullptr);
             elegir->selectFile(ejemplo);
             static_cast<QDialog*>(elegir)->accept();
         }},
        {[] {
             auto* imagen = Hijo<QLineEdit>("busquedaImagen", "imagen");
             return imagen && !imagen->text().isEmpty();
         },
         [] {}},
    };
    for (auto& paso : BuscarYCapturar(guardar, "busquedaImagen", "busqueda_imagen"))
        pasos.push_back(std::move(paso));
    new CGuion(std::move(pasos));
    Disparar(ventana, "accionBuscarImagen");
}

void CapturarBusquedaDatos(QWidget& ventana, GuardarCaptura guardar) {
    std::vector<Paso> pasos = {
        {[] { return Dialogo("busquedaDatos") != nullptr; },
         [] { QTimer::singleShot(0, [] { Pulsar("busquedaDatos", "importar"); }); }},
        {[] { return Dialogo("importar") != nullptr; }, [] {}},
        {Tras(kPinturaMs), ArrastrarPuntos},
        {Tras(kPinturaMs), Guardar(guardar, "importar", "importar.png")},
        {[] { return true; }, [] { Pulsar("importar", "aceptar"); }},
        {[] { return Dialogo("busquedaDatos") != nullptr; },
         [] {
             // The empty row the grid had goes after the imported points.
             auto* rejilla = Hijo<CRejilla>("busquedaDatos", "rejillaPuntos");
             rejilla->Tabla().setCurrentCell(rejilla->Filas() - 2, 0);
             Pulsar("busquedaDatos", "eliminar");
             rejilla->Tabla().setCurrentCell(0, 0);
         }},
    };
    for (auto& paso : BuscarYCapturar(guardar, "busquedaDatos", "busqueda_datos"))
        pasos.push_back(std::move(paso));
    new CGuion(std::move(pasos));
    Disparar(ventana, "accionBuscarDatos");
}
