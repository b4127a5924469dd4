/*
 * Lets the user put together a search from a grid of points that are typed, generated, imported or
 * read from a dropped picture. The grid holds the data and the editor boxes mirror its current
 * row: RefrescarEditor copies the row into them with signals blocked, and EscribirEnFila copies
 * each edit back to the row named in `orden_`. Code that changes the rows must therefore refresh
 * the editor, and call AplicarHabilitacion when the current row may have appeared or gone. A press
 * on the search button checks the points first; Capturar then turns the dialog's state into the
 * search's input.
 */
#include "app/search/CBusqDatos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/CFrenteDialogos.h"
#include "app/common/CCursorEspera.h"
#include "app/common/CRejilla.h"
#include "app/common/CrearBoton.h"
#include "app/common/EdicionNumerica.h"
#include "app/common/FicherosSoltados.h"
#include "app/common/GeometriaVentana.h"
#include "app/common/LlenarGrupos.h"
#include "app/common/Texto.h"
#include "app/search/CDelegadoPuntos.h"
#include "app/search/CImportar.h"
#include "app/search/CListaResultados.h"
#include "app/search/RejillaPuntos.h"
#include "db/ODatabase.h"
#include "session/PuntosBusqueda.h"
#include "session/PuntosDeFichero.h"
#include "settings/COpciones.h"
#include "settings/Numeros.h"

namespace {

// Enough for the 50000 of a pattern search's distances.
constexpr int kCifrasValor = 5;
// A few hundred rows at most: a search takes far fewer points, and a typed
// "99999999" must not freeze the dialog building rows.
constexpr int kCifrasNumPuntos = 3;

constexpr const char* kDescartarPuntos =
    "La rejilla tiene puntos que se perderán al cerrar la búsqueda.\n\n¿Cerrar de todos modos?";
constexpr const char* kSustituirPuntos =
    "La rejilla tiene puntos que se sustituirán por los de la imagen.\n\n¿Sustituirlos?";

}  // namespace

CBusqDatos::CBusqDatos(ODatabase& db, const COpciones& opciones, CFrenteDialogos& frente,
                       QWidget* padre)
    : CDialogoBusqueda(db, opciones, frente, padre) {
    setObjectName("busquedaDatos");
    setWindowTitle("Búsqueda por datos");
    setAcceptDrops(true);
    divisorPuntos_ = new QSplitter(Qt::Vertical);
    divisorPuntos_->setObjectName("divisorPuntos");
    divisorPuntos_->setChildrenCollapsible(false);
    // CrearArriba creates the grid, the editor, the options and `marcha_`, so it has to run before
    // PrepararBusqueda, Conectar and the fills below, which use them.
    divisorPuntos_->addWidget(CrearArriba());
    divisorPuntos_->addWidget(divisorResultados());
    botones_ = CrearBotones(this, frente_, "busqdatos.htm");
    auto* capas = new QVBoxLayout(this);
    capas->addWidget(divisorPuntos_, 1);
    capas->addLayout(botones_.fila);
    resize(880, 800);
    // Needs the objectNames and the finished layout, and comes after resize so that a saved size
    // wins over the default one.
    RecordarGeometria(*this, {divisorPuntos_, divisorResultados()});

    // The first action supplies the search's input; the second switches the result list's controls
    // and the point editing together.
    PrepararBusqueda(marcha_, AccionesBusqueda{[this] { return Capturar(); },
                                               [this](bool si) {
                                                   lista_->HabilitarControles(si);
                                                   HabilitarEdicionPuntos(si);
                                               }});
    Conectar();
    LlenarGrupos(*buscarEn_.grupos, db_, frente_);
    lista_->Reiniciar();
    ReiniciarPuntos(*puntos_);
    // After the grid's reset, so that the editor and the point count start from its state.
    RefrescarEditor();
    puntos_->setFocus();
}

// Escape and the window's close button both reach a QDialog through reject, so asking here covers
// them too.
void CBusqDatos::reject() {
    if (PuedePerderPuntos(kDescartarPuntos)) QDialog::reject();
}

// True when the caller may go on: at once if there is nothing to lose, otherwise only on an
// explicit yes.
bool CBusqDatos::PuedePerderPuntos(const char* pregunta) {
    if (!HayPuntos()) return true;
    Mensaje mensaje{pregunta, IconoMensaje::Pregunta, BotonesMensaje::SiNo};
    mensaje.noPorDefecto = true;
    return frente_.MostrarMensaje(this, mensaje) == RespuestaMensaje::Si;
}

// The grid's values go as the pattern option reads them: contour samples
// for a pattern search, percent of the contour otherwise.
void CBusqDatos::UsarImagen(const QString& ruta) {
    // The import button's state doubles as the flag for "points may be changed now":
    // HabilitarEdicionPuntos switches it, and dragEnterEvent reads it too. It is tested again
    // because it may have changed between the drag and the drop.
    if (!importar_->isEnabled()) return;
    std::variant<std::vector<FilaPunto>, FalloOperacion> leidos;
    {
        // The inner block destroys `espera` before any message box opens.
        const CCursorEspera espera;
        leidos = LeerPuntosDeFichero(
            db_, ruta.toStdString(), buscarEn_.grupos->currentText().toStdString(),
            buscarEn_.todos->isChecked(), ajustes_, opcionesDialogo_.patron->isChecked());
    }
    if (const auto* fallo = std::get_if<FalloOperacion>(&leidos)) {
        frente_.MostrarMensaje(this, fallo->mensaje);
        return;
    }
    // Asked only once the picture has been read, so a failed read costs the user neither a
    // question nor the points.
    if (!PuedePerderPuntos(kSustituirPuntos)) return;
    SustituirPuntos(*puntos_, std::get<std::vector<FilaPunto>>(leidos));
    // The replaced rows may have given the grid a current row, or another one, so both the
    // controls and the editor follow.
    AplicarHabilitacion();
    RefrescarEditor();
}

void CBusqDatos::dragEnterEvent(QDragEnterEvent* evento) {
    AdmitirImagen(evento, importar_->isEnabled());
}

void CBusqDatos::dropEvent(QDropEvent* evento) {
    if (const QString ruta = TomarImagen(evento); !ruta.isEmpty()) UsarImagen(ruta);
}

// The points on the left; the options and "Buscar" on the right.
QWidget* CBusqDatos::CrearArriba() {
    buscarEn_ = CrearBuscarEn();
    auto* izquierda = new QVBoxLayout;
    izquierda->setContentsMargins(0, 0, 0, 0);
    izquierda->addLayout(buscarEn_.fila);
    izquierda->addLayout(CrearPuntos(), 1);
    izquierda->addWidget(CrearEditor());
    auto* arriba = new QWidget;
    auto* capa = new QHBoxLayout(arriba);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addLayout(izquierda, 1);
    // Fills `opcionesDialogo_` and `marcha_`, which CrearPuntos could not use yet.
    capa->addLayout(CrearMarchaYOpciones());
    return arriba;
}

QLayout* CBusqDatos::CrearPuntos() {
    puntos_ = new CRejilla;
    puntos_->setObjectName("rejillaPuntos");
    puntos_->setMinimumHeight(150);
    // The check box is looked up when the delegate asks, not now: `opcionesDialogo_` is filled
    // later, by CrearMarchaYOpciones.
    auto* delegado = new CDelegadoPuntos([this] { return opcionesDialogo_.patron->isChecked(); });
    puntos_->PermitirEdicion({kColCurvatura, kColSigno, kColDistancia}, delegado);
    connect(delegado, &CDelegadoPuntos::Rechazado, this,
            [this](int fila, int columna, const QString& mensaje) {
                frente_.MostrarMensaje(this, {mensaje.toStdString(), IconoMensaje::Stop});
                auto& tabla = puntos_->Tabla();
                // CRejilla counts the header as row 0 and the table inside does not: grid row 3 is
                // table row 2. The rejected cell is opened again so that the user can correct it.
                tabla.setCurrentCell(fila - 1, columna);
                tabla.edit(tabla.model()->index(fila - 1, columna));
            });
    numPuntos_ = EdicionNumerica("numPuntos", kCifrasNumPuntos);
    auto* etiqueta = new QLabel("&Nº Puntos");
    etiqueta->setBuddy(numPuntos_);
    auto* botonera = new QGridLayout;
    botonera->addWidget(etiqueta, 0, 0);
    botonera->addWidget(numPuntos_, 0, 1);
    int fila = 1;
    // Each tuple carries the address of a member pointer, so the loop both creates the button and
    // stores it in its member.
    for (auto [boton, texto, nombre] : {std::tuple{&generar_, "&Generar", "generar"},
                                        {&eliminar_, "&Eliminar", "eliminar"},
                                        {&subir_, "&Subir", "subir"},
                                        {&bajar_, "B&ajar", "bajar"},
                                        {&importar_, "&Importar", "importar"}}) {
        *boton = CrearBoton(texto, nombre, nullptr);
        botonera->addWidget(*boton, fila++, 0, 1, 2);
    }
    importar_->setToolTip(
        "Importar los puntos de una imagen de la colección (o soltar el fichero de una imagen en "
        "la ventana)");
    // After five buttons in rows 1 to 5 `fila` is 6; that empty row takes the spare height and
    // keeps the buttons together at the top.
    botonera->setRowStretch(fila, 1);
    auto* capa = new QHBoxLayout;
    capa->addWidget(puntos_, 1);
    capa->addLayout(botonera);
    return capa;
}

// The editor shows Curvatura, Distancia and Signo from left to right.
QGroupBox* CBusqDatos::CrearEditor() {
    auto* caja = new QGroupBox("Punto");
    orden_ = new QLineEdit;
    orden_->setObjectName("orden");
    // Stays disabled: its text is the row that EscribirEnFila and ComprobarCampo work on, and only
    // RefrescarEditor changes it.
    orden_->setEnabled(false);
    orden_->setAlignment(Qt::AlignRight);
    curvatura_ = EdicionNumerica("curvatura", kCifrasValor);
    curvatura_->setToolTip("Un número entero de 0 a 100");
    distancia_ = EdicionNumerica("distancia", kCifrasValor);
    distancia_->setToolTip(
        "Un número entero de 0 a 100 (de 0 a 50000 en una búsqueda como patrón)");
    signo_ = new QComboBox;
    signo_->setObjectName("signo");
    signo_->addItems({"+", "-"});
    auto* capa = new QHBoxLayout(caja);
    // The first pair spells out its type so that the list's elements all hold a QWidget*, although
    // the controls are of different classes.
    for (auto [texto, control] : {std::pair<const char*, QWidget*>{"Orden", orden_},
                                  {"C&urvatura", curvatura_},
                                  {"&Distancia", distancia_},
                                  {"Si&gno", signo_}}) {
        auto* etiqueta = new QLabel(texto);
        etiqueta->setBuddy(control);
        capa->addWidget(etiqueta);
        capa->addWidget(control, 1);
        capa->addSpacing(6);
    }
    return caja;
}

QLayout* CBusqDatos::CrearMarchaYOpciones() {
    opcionesDialogo_ = CrearOpciones(true);
    marcha_ = CrearMarcha();
    auto* capa = new QVBoxLayout;
    capa->addWidget(opcionesDialogo_.caja);
    capa->addWidget(marcha_.boton);
    capa->addWidget(marcha_.estado);
    capa->addWidget(marcha_.progreso);
    capa->addStretch(1);
    return capa;
}

void CBusqDatos::Conectar() {
    connect(puntos_, &CRejilla::SeleccionCambiada, this, &CBusqDatos::RefrescarEditor);
    connect(puntos_, &CRejilla::TextoEditado, this, [this](int fila) {
        // An edit made in a cell reaches the editor only if its row is the one shown there.
        if (fila == puntos_->Fila()) RefrescarEditor();
    });
    connect(generar_, &QPushButton::clicked, this, &CBusqDatos::Generar);
    connect(eliminar_, &QPushButton::clicked, this, &CBusqDatos::Eliminar);
    connect(subir_, &QPushButton::clicked, this, [this] { Mover(-1); });
    connect(bajar_, &QPushButton::clicked, this, [this] { Mover(1); });
    connect(importar_, &QPushButton::clicked, this, &CBusqDatos::Importar);
    // Goes through PulsarBuscar and not straight to `busqueda_`, so that the points are checked
    // first.
    connect(marcha_.boton, &QPushButton::clicked, this, &CBusqDatos::PulsarBuscar);
    ConectarEditor();
}

// A list's shown entry is always its selected one, so writing on each
// selection change also covers the original's write on losing the focus.
void CBusqDatos::ConectarEditor() {
    // textChanged also fires when code sets the text, so the normalised value from ComprobarCampo
    // reaches the grid by this same path.
    connect(curvatura_, &QLineEdit::textChanged, this,
            [this](const QString& texto) { EscribirEnFila(kColCurvatura, texto); });
    connect(distancia_, &QLineEdit::textChanged, this,
            [this](const QString& texto) { EscribirEnFila(kColDistancia, texto); });
    connect(signo_, &QComboBox::currentTextChanged, this,
            [this](const QString& texto) { EscribirEnFila(kColSigno, texto); });
    for (auto* campo : {curvatura_, distancia_})
        connect(campo, &QLineEdit::editingFinished, this, [this, campo] { ComprobarCampo(campo); });
}

void CBusqDatos::Generar() {
    GenerarPuntos(*puntos_, EnteroDeTexto(numPuntos_->text().toStdString()));
    AplicarHabilitacion();
    // This also rewrites the number of points from the rows the grid really has.
    RefrescarEditor();
}

void CBusqDatos::Eliminar() {
    EliminarPunto(*puntos_);
    RefrescarEditor();
    // If no point is left as the current one, the editor and the search button go disabled.
    AplicarHabilitacion();
}

// The moved point stays the current one, and the editor follows it: its
// "Orden" names the row the next edit writes to.
void CBusqDatos::Mover(int desplazamiento) {
    const int fila = puntos_->Fila();
    const int destino = fila + desplazamiento;
    // Row 0 means no current point. With five points Filas() is 6: moving row 1 up gives 0 and
    // moving row 5 down gives 6, and both are refused.
    if (fila == 0 || destino < 1 || destino >= puntos_->Filas()) return;
    IntercambiarPuntos(*puntos_, fila, destino);
    puntos_->FijarFila(destino);
    RefrescarEditor();
}

// The import opens on the group this dialog searches.
void CBusqDatos::Importar() {
    // The import receives the grid and the pattern check box themselves, so nothing is copied back
    // here; only an accepted import needs the refresh.
    CImportar dialogo(db_, ajustes_.dirVistas, frente_, *puntos_, *opcionesDialogo_.patron, this,
                      buscarEn_.grupos->currentText().toStdString());
    if (dialogo.exec() != QDialog::Accepted) return;
    AplicarHabilitacion();
    RefrescarEditor();
}

void CBusqDatos::RefrescarEditor() {
    // Unblocked, each value set here would be written straight back to the grid through
    // EscribirEnFila.
    const QSignalBlocker b1(curvatura_), b2(distancia_), b3(signo_);
    const int fila = puntos_->Fila();
    // With no current row `orden_` becomes empty, which is what makes EscribirEnFila and
    // ComprobarCampo do nothing.
    orden_->setText(fila == 0 ? QString() : puntos_->Texto(fila, kColOrden));
    curvatura_->setText(fila == 0 ? QString() : puntos_->Texto(fila, kColCurvatura));
    distancia_->setText(fila == 0 ? QString() : puntos_->Texto(fila, kColDistancia));
    // A cell holding neither "+" nor "-" gives index -1, so the box shows no sign instead of a
    // wrong one.
    signo_->setCurrentIndex(fila == 0 ? -1 : signo_->findText(puntos_->Texto(fila, kColSigno)));
    // Filas() counts the header: 6 rows are 5 points.
    numPuntos_->setText(QString::number(puntos_->Filas() - 1));
}

// Covers only what needs a current point. Generating and importing are left alone, as they are the
// ways to fill an empty grid.
void CBusqDatos::AplicarHabilitacion() {
    const bool hayPunto = puntos_->Fila() != 0;
    for (QWidget* control :
         std::initializer_list<QWidget*>{eliminar_, marcha_.boton, curvatura_, distancia_, signo_})
        control->setEnabled(hayPunto);
}

void CBusqDatos::EscribirEnFila(int columna, const QString& texto) {
    // The row comes from `orden_`, not from the grid's selection, so an edit lands in the row
    // whose values the editor shows.
    const int fila = EnteroDeTexto(orden_->text().toStdString());
    if (orden_->text().isEmpty() || fila < 1 || fila >= puntos_->Filas()) return;
    puntos_->FijarTexto(fila, columna, texto);
}

// An empty field is a value still to be typed; the search names it if it stays.
void CBusqDatos::ComprobarCampo(QLineEdit* campo) {
    const int fila = EnteroDeTexto(orden_->text().toStdString());
    // The message box below takes the focus, which can make the field report the end of its
    // editing again; `comprobando_` keeps that from opening a second box.
    if (comprobando_ || campo->text().isEmpty() || fila < 1 || fila >= puntos_->Filas()) return;
    campo->setText(Texto(ValorNormalizado(campo->text().toStdString())));
    // The other fields get fixed values so that the verdict is about this one alone: a distance of
    // 120 in point 3 is checked as 3, 0, "+", 120.
    FilaPunto punto{orden_->text().toStdString(), "0", "+", "0"};
    (campo == curvatura_ ? punto.curvatura : punto.distancia) = campo->text().toStdString();
    const auto fallo = FalloPunto(punto, opcionesDialogo_.patron->isChecked());
    if (!fallo) return;
    comprobando_ = true;
    frente_.MostrarMensaje(this, {*fallo, IconoMensaje::Stop});
    comprobando_ = false;
    campo->setFocus();
    campo->selectAll();
}

void CBusqDatos::PulsarBuscar() {
    // While a search runs the press is passed on without checking the points.
    if (!busqueda_->Ocupado() && !PuntosCorrectos()) return;
    busqueda_->PulsarBoton();
}

bool CBusqDatos::PuntosCorrectos() {
    const bool patron = opcionesDialogo_.patron->isChecked();
    // Stops at the first faulty row, so the user is shown one fault at a time.
    for (const auto& fila : LeerPuntosRejilla(*puntos_)) {
        if (const auto fallo = FalloPunto(fila, patron)) {
            SenalarPunto(fila, *fallo);
            return false;
        }
    }
    return true;
}

// The checks run curvature, distance, sign: the first that fails on its own
// is the field to correct.
void CBusqDatos::SenalarPunto(const FilaPunto& fila, const std::string& fallo) {
    frente_.MostrarMensaje(this, {fallo, IconoMensaje::Stop});
    // The point's order number serves as its grid row; selecting it first makes the editor show
    // the values to correct.
    puntos_->FijarFila(EnteroDeTexto(fila.orden));
    RefrescarEditor();
    const bool patron = opcionesDialogo_.patron->isChecked();
    // The sign is what remains when neither number fails by itself. For curvature 20, distance 30
    // and an empty sign, both tests below pass with their "+" and the focus goes to the sign box.
    QWidget* campo = signo_;
    if (FalloPunto({fila.orden, fila.curvatura, "+", "0"}, patron))
        campo = curvatura_;
    else if (FalloPunto({fila.orden, "0", "+", fila.distancia}, patron))
        campo = distancia_;
    campo->setFocus();
    // The sign box is not a QLineEdit, so it only gets the focus.
    if (auto* edicion = qobject_cast<QLineEdit*>(campo)) edicion->selectAll();
}

bool CBusqDatos::HayPuntos() const {
    // A cell still open for editing may hold text that the grid does not have yet, so it counts as
    // points.
    if (puntos_->Editando()) return true;
    // A row with nothing but its order number does not count, so freshly numbered empty rows are
    // given up without a question.
    for (const auto& fila : LeerPuntosRejilla(*puntos_))
        if (!fila.curvatura.empty() || !fila.distancia.empty() || !fila.signo.empty()) return true;
    return false;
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
    // The result list adds its own settings to the same options.
    lista_->Capturar(o);
    captura.puntos = LeerPuntosRejilla(*puntos_);
    return captura;
}

void CBusqDatos::HabilitarEdicionPuntos(bool habilitados) {
    // The search button is not among these, since PulsarBuscar handles presses during a search.
    // Disabling `importar_` also turns away dropped pictures.
    for (QWidget* control : std::initializer_list<QWidget*>{
             eliminar_, generar_, importar_, curvatura_, distancia_, signo_, subir_, bajar_})
        control->setEnabled(habilitados);
    // The grid's cells edit in place too.
    puntos_->HabilitarEdicion(habilitados);
}
