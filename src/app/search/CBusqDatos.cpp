#include "app/search/CBusqDatos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include "app/CFrenteDialogos.h"
#include "app/common/CRejilla.h"
#include "app/common/CrearBoton.h"
#include "app/common/LlenarGrupos.h"
#include "app/search/AbrirEnNavegador.h"
#include "app/search/CFrenteBusquedaQt.h"
#include "app/search/CImportar.h"
#include "app/search/CListaResultados.h"
#include "app/search/RejillaPuntos.h"
#include "db/ODatabase.h"
#include "settings/COpciones.h"
#include "settings/Numeros.h"

namespace {

// The client area: the point grid and its editor, then the results, on the
// left; the options, the start button and the compared image on the right.
constexpr QSize kTamano(688, 600);
constexpr int kIzquierda = 10;
constexpr int kAnchoIzquierda = 440;
constexpr int kDerecha = 458;
constexpr int kAnchoDerecha = kTamano.width() - kDerecha - 10;
constexpr QPoint kComparada(468, 250);
// Enough for the 50000 of a pattern search's distances.
constexpr int kCifrasValor = 5;
// A few hundred rows at most: a search takes far fewer points, and a typed
// "99999999" must not freeze the dialog building rows.
constexpr int kCifrasNumPuntos = 3;

QLineEdit* EdicionNumerica(const char* nombre, int cifras) {
    auto* edicion = new QLineEdit;
    edicion->setObjectName(nombre);
    edicion->setMaxLength(cifras);
    edicion->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edicion));
    edicion->setAlignment(Qt::AlignRight);
    return edicion;
}

}  // namespace

CBusqDatos::CBusqDatos(ODatabase& db, const COpciones& opciones, CFrenteDialogos& frente,
                       QWidget* padre)
    : QDialog(padre), db_(db), opciones_(opciones), frente_(frente) {
    setObjectName("busquedaDatos");
    setWindowTitle("Búsqueda por datos");
    setFixedSize(kTamano);
    buscarEn_ = CrearBuscarEn(this, {kIzquierda + 80, 10, 240, 26});
    CrearPuntos();
    CrearEditor()->setGeometry(kIzquierda, 232, kAnchoIzquierda, 58);
    opcionesDialogo_ = CrearOpciones(this, {kDerecha, 6, kAnchoDerecha, 100}, true);
    marcha_ = CrearMarcha(this, {kDerecha, 118, kAnchoDerecha, 60});
    marcha_.estado->setWordWrap(true);
    marcha_.estado->setGeometry(kDerecha, 154, kAnchoDerecha, 34);
    marcha_.progreso->setGeometry(kDerecha, 192, kAnchoDerecha, 12);
    auto* comparada = CrearCuadro(this, "Imagen comparada ", kComparada, "cuadroComparada");
    lista_ = new CListaResultados(*comparada, this);
    lista_->setObjectName("resultados");
    lista_->setGeometry(kIzquierda, 300, kAnchoIzquierda, kTamano.height() - 310);
    botones_ = CrearBotones(this);
    busqueda_ = std::make_unique<CFrenteBusquedaQt>(
        db_, opciones_, frente_,
        WidgetsBusqueda{this, marcha_.boton, marcha_.estado, marcha_.progreso, lista_},
        AccionesBusqueda{[this] { return Capturar(); },
                         [this](bool si) {
                             lista_->HabilitarControles(si);
                             HabilitarEdicionPuntos(si);
                         }});
    AbrirResultadosEnNavegador(
        *lista_, db_, opciones_, frente_, [this] { return busqueda_->Ocupado(); }, this);
    Conectar();

    db_.ExecuteSQL("DELETE FROM Resultado");
    LlenarGrupos(*buscarEn_.grupos, db_);
    lista_->Reiniciar();
    ReiniciarPuntos(*puntos_);
    RefrescarEditor();
}

CBusqDatos::~CBusqDatos() {
    busqueda_.reset();
    db_.ExecuteSQL("DELETE FROM Resultado");
}

void CBusqDatos::done(int resultado) {
    busqueda_->Cerrar();
    QDialog::done(resultado);
}

void CBusqDatos::CrearPuntos() {
    puntos_ = new CRejilla(this);
    puntos_->setObjectName("rejillaPuntos");
    puntos_->setGeometry(kIzquierda, 44, 282, 182);
    const int x = puntos_->geometry().right() + 12;
    const int ancho = kIzquierda + kAnchoIzquierda - x;
    auto* etiqueta = new QLabel("Nº Puntos", this);
    etiqueta->move(x, 48);
    numPuntos_ = EdicionNumerica("numPuntos", kCifrasNumPuntos);
    numPuntos_->setParent(this);
    numPuntos_->setGeometry(x + ancho - 56, 44, 56, 26);
    etiqueta->setBuddy(numPuntos_);
    int y = 76;
    for (auto [boton, texto, nombre] : {std::tuple{&generar_, "&Generar", "generar"},
                                        {&eliminar_, "&Eliminar", "eliminar"},
                                        {&subir_, "&Subir", "subir"},
                                        {&bajar_, "B&ajar", "bajar"},
                                        {&importar_, "&Importar", "importar"}}) {
        *boton = CrearBoton(texto, nombre, this);
        (*boton)->setGeometry(x, y, ancho, 28);
        y += nombre == std::string("bajar") ? 42 : 30;
    }
}

// The editor shows Curvatura, Distancia and Signo from left to right.
QGroupBox* CBusqDatos::CrearEditor() {
    auto* caja = new QGroupBox("Punto", this);
    orden_ = new QLineEdit;
    orden_->setObjectName("orden");
    orden_->setEnabled(false);
    orden_->setAlignment(Qt::AlignRight);
    curvatura_ = EdicionNumerica("curvatura", kCifrasValor);
    distancia_ = EdicionNumerica("distancia", kCifrasValor);
    signo_ = new QComboBox;
    signo_->setObjectName("signo");
    signo_->addItems({"+", "-"});
    auto* capa = new QHBoxLayout(caja);
    capa->setContentsMargins(8, 2, 8, 6);
    for (auto [texto, control] : {std::pair<const char*, QWidget*>{"Orden", orden_},
                                  {"Curvatura", curvatura_},
                                  {"Distancia", distancia_},
                                  {"Signo", signo_}}) {
        auto* etiqueta = new QLabel(texto);
        etiqueta->setBuddy(control);
        capa->addWidget(etiqueta);
        capa->addWidget(control, 1);
        capa->addSpacing(6);
    }
    return caja;
}

void CBusqDatos::Conectar() {
    connect(puntos_, &CRejilla::SeleccionCambiada, this, &CBusqDatos::RefrescarEditor);
    connect(generar_, &QPushButton::clicked, this, &CBusqDatos::Generar);
    connect(eliminar_, &QPushButton::clicked, this, &CBusqDatos::Eliminar);
    connect(subir_, &QPushButton::clicked, this, [this] { Mover(-1); });
    connect(bajar_, &QPushButton::clicked, this, [this] { Mover(1); });
    connect(importar_, &QPushButton::clicked, this, &CBusqDatos::Importar);
    connect(marcha_.boton, &QPushButton::clicked, this, [this] { busqueda_->PulsarBoton(); });
    connect(botones_.ayuda, &QPushButton::clicked, this,
            [this] { frente_.MostrarAyuda("busqdatos.htm"); });
    ConectarEditor();
}

// A list's shown entry is always its selected one, so writing on each
// selection change also covers the original's write on losing the focus.
void CBusqDatos::ConectarEditor() {
    connect(curvatura_, &QLineEdit::textChanged, this,
            [this](const QString& texto) { EscribirEnFila(kColCurvatura, texto); });
    connect(distancia_, &QLineEdit::textChanged, this,
            [this](const QString& texto) { EscribirEnFila(kColDistancia, texto); });
    connect(signo_, &QComboBox::currentTextChanged, this,
            [this](const QString& texto) { EscribirEnFila(kColSigno, texto); });
}

void CBusqDatos::Generar() {
    GenerarPuntos(*puntos_, EnteroDeTexto(numPuntos_->text().toStdString()));
    AplicarHabilitacion();
    RefrescarEditor();
}

void CBusqDatos::Eliminar() {
    EliminarPunto(*puntos_);
    RefrescarEditor();
    AplicarHabilitacion();
}

// The moved point stays the current one, and the editor follows it: its
// "Orden" names the row the next edit writes to.
void CBusqDatos::Mover(int desplazamiento) {
    const int fila = puntos_->Fila();
    const int destino = fila + desplazamiento;
    if (fila == 0 || destino < 1 || destino >= puntos_->Filas()) return;
    IntercambiarPuntos(*puntos_, fila, destino);
    puntos_->FijarFila(destino);
    RefrescarEditor();
}

void CBusqDatos::Importar() {
    CImportar dialogo(db_, opciones_.dirVistas, frente_, *puntos_, *opcionesDialogo_.patron, this);
    if (dialogo.exec() != QDialog::Accepted) return;
    AplicarHabilitacion();
    RefrescarEditor();
}

void CBusqDatos::RefrescarEditor() {
    const QSignalBlocker b1(curvatura_), b2(distancia_), b3(signo_);
    const int fila = puntos_->Fila();
    orden_->setText(fila == 0 ? QString() : puntos_->Texto(fila, kColOrden));
    curvatura_->setText(fila == 0 ? QString() : puntos_->Texto(fila, kColCurvatura));
    distancia_->setText(fila == 0 ? QString() : puntos_->Texto(fila, kColDistancia));
    signo_->setCurrentIndex(fila == 0 ? -1 : signo_->findText(puntos_->Texto(fila, kColSigno)));
    numPuntos_->setText(QString::number(puntos_->Filas() - 1));
}

void CBusqDatos::AplicarHabilitacion() {
    const bool hayPunto = puntos_->Fila() != 0;
    for (QWidget* control :
         std::initializer_list<QWidget*>{eliminar_, marcha_.boton, curvatura_, distancia_, signo_})
        control->setEnabled(hayPunto);
}

void CBusqDatos::EscribirEnFila(int columna, const QString& texto) {
    const int fila = EnteroDeTexto(orden_->text().toStdString());
    if (orden_->text().isEmpty() || fila < 1 || fila >= puntos_->Filas()) return;
    puntos_->FijarTexto(fila, columna, texto);
}

CapturaBusqueda CBusqDatos::Capturar() const {
    CapturaBusqueda captura;
    OpcionesBusqueda& o = captura.opciones;
    o.fuente = FuenteModelo::Datos;
    o.grupo = buscarEn_.grupos->currentText().toStdString();
    o.todos = buscarEn_.todos->isChecked();
    o.patron = opcionesDialogo_.patron->isChecked();
    o.rotacion = opcionesDialogo_.rotacion->isChecked();
    o.mejora = opcionesDialogo_.mejora->isChecked();
    lista_->Capturar(o);
    captura.puntos = LeerPuntosRejilla(*puntos_);
    return captura;
}

void CBusqDatos::HabilitarEdicionPuntos(bool habilitados) {
    for (QWidget* control : std::initializer_list<QWidget*>{
             eliminar_, generar_, importar_, curvatura_, distancia_, signo_, subir_, bajar_})
        control->setEnabled(habilitados);
}
