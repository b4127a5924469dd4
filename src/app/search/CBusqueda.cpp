/*
 * Builds the dialog that searches by an example picture and turns its controls into search
 * options. The constructor creates the widgets, gives the base dialog Capturar and
 * HabilitarControles as callbacks, then connects the signals and fills the group list. A picture
 * chosen or dropped passes through UsarEjemplo to CargarEjemploElegido, which leaves it in
 * ejemplo_ for Capturar. The text of imagen_ tells whether there is an example, and the enabled
 * state of examinar_ whether a new one may be taken.
 */
#include "app/search/CBusqueda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "app/CFrenteDialogos.h"
#include "app/common/CCursorEspera.h"
#include "app/common/CrearBoton.h"
#include "app/common/FicherosSoltados.h"
#include "app/common/GeometriaVentana.h"
#include "app/common/LlenarGrupos.h"
#include "app/common/Texto.h"
#include "app/search/CCuadroImagen.h"
#include "app/search/CListaResultados.h"
#include "collection/AjustesGrupo.h"
#include "collection/Grupos.h"
#include "db/ODatabase.h"
#include "formatos/ExtensionesImagen.h"
#include "session/GrupoBusqueda.h"
#include "settings/Numeros.h"

namespace {

// Read-only, so the text changes only from code: Capturar can rely on an empty imagen_ meaning
// that there is no example.
QLineEdit* Lectura(const char* nombre) {
    auto* edicion = new QLineEdit;
    edicion->setObjectName(nombre);
    edicion->setReadOnly(true);
    return edicion;
}

// The buddy makes the "&" letter of the label move the focus to the field, which a plain label
// cannot do.
QLabel* Etiqueta(const QString& texto, QWidget* companero) {
    auto* etiqueta = new QLabel(texto);
    etiqueta->setBuddy(companero);
    return etiqueta;
}

}  // namespace

// Parameters and the example on top; below them the results beside the
// compared image, split where the user last left them.
CBusqueda::CBusqueda(ODatabase& db, const COpciones& opciones, CFrenteDialogos& frente,
                     QWidget* padre)
    : CDialogoBusqueda(db, opciones, frente, padre) {
    setObjectName("busquedaImagen");
    setWindowTitle("Búsqueda de imágenes");
    setAcceptDrops(true);
    cuadroEjemplo_ = CrearCuadro("Ejemplo ", "cuadroEjemplo");
    botones_ = CrearBotones(this, frente_, "busqimag.htm");

    auto* arriba = new QHBoxLayout;
    arriba->addLayout(CrearParametros(), 2);
    arriba->addWidget(cuadroEjemplo_.caja, 1);
    auto* capas = new QVBoxLayout(this);
    capas->addLayout(arriba);
    capas->addWidget(divisorResultados(), 1);
    capas->addLayout(botones_.fila);
    // The default size comes before RecordarGeometria, so that it cannot override a geometry
    // restored there.
    resize(880, 760);
    RecordarGeometria(*this, {divisorResultados()});

    // Needs marcha_, which CrearParametros has filled. It creates busqueda_, used by the search
    // button's handler and by done().
    PrepararBusqueda(marcha_, AccionesBusqueda{[this] { return Capturar(); },
                                               [this](bool si) { HabilitarControles(si); }});
    Conectar();
    LlenarGrupos(*buscarEn_.grupos, db_, frente_);
    // Called even though the group list is already connected: filling it with no groups changes no
    // index, and the sigma would stay blank.
    RefrescarSigma();
    lista_->Reiniciar();
}

// Fills buscarEn_, opciones_ and marcha_ besides laying them out, so it has to run before
// Conectar, RefrescarSigma or Capturar touch them.
QLayout* CBusqueda::CrearParametros() {
    buscarEn_ = CrearBuscarEn();
    opciones_ = CrearOpciones(false);
    marcha_ = CrearMarcha();
    auto* estado = new QVBoxLayout;
    estado->addWidget(marcha_.estado);
    estado->addWidget(marcha_.progreso);
    auto* fila = new QHBoxLayout;
    fila->addWidget(marcha_.boton);
    fila->addLayout(estado, 1);
    auto* capa = new QVBoxLayout;
    capa->addLayout(buscarEn_.fila);
    capa->addLayout(CrearImagen());
    capa->addWidget(opciones_.caja);
    capa->addLayout(fila);
    // Takes the spare height, keeping the rows together at the top when the dialog grows.
    capa->addStretch(1);
    return capa;
}

QLayout* CBusqueda::CrearImagen() {
    imagen_ = Lectura("imagen");
    imagen_->setMinimumWidth(imagen_->fontMetrics().averageCharWidth() * 30);
    examinar_ = CrearBoton("...", "examinar", nullptr);
    examinar_->setToolTip("Elegir la imagen de ejemplo (o soltar su fichero en la ventana)");
    sigma_ = new QLineEdit;
    sigma_->setObjectName("sigma");
    sigma_->setAlignment(Qt::AlignRight);
    // Room for a value as wide as "0000.00" plus 16 pixels for the frame and margins.
    sigma_->setMaximumWidth(sigma_->fontMetrics().horizontalAdvance("0000.00") + 16);
    auto* rejilla = new QGridLayout;
    rejilla->addWidget(Etiqueta("&Imagen:", imagen_), 0, 0);
    rejilla->addWidget(imagen_, 0, 1, 1, 3);
    rejilla->addWidget(examinar_, 0, 4);
    rejilla->addWidget(CrearDimension(), 1, 0, 1, 2);
    rejilla->addWidget(Etiqueta("&Sigma:", sigma_), 1, 2, Qt::AlignRight);
    rejilla->addWidget(sigma_, 1, 3, 1, 2);
    ajustesEjemplo_ = new QLabel;
    ajustesEjemplo_->setObjectName("ajustesEjemplo");
    rejilla->addWidget(ajustesEjemplo_, 2, 0, 1, 5);
    rejilla->setColumnStretch(1, 1);
    return rejilla;
}

QGroupBox* CBusqueda::CrearDimension() {
    auto* dimension = new QGroupBox("Dimensión");
    anchura_ = Lectura("anchura");
    altura_ = Lectura("altura");
    auto* capa = new QHBoxLayout(dimension);
    capa->addWidget(new QLabel("Anchura:"));
    capa->addWidget(anchura_);
    capa->addSpacing(8);
    capa->addWidget(new QLabel("Altura:"));
    capa->addWidget(altura_);
    return dimension;
}

void CBusqueda::Conectar() {
    // currentIndexChanged also fires when code changes the index, whereas clicked below answers
    // only to the user.
    connect(buscarEn_.grupos, &QComboBox::currentIndexChanged, this, &CBusqueda::RefrescarSigma);
    connect(buscarEn_.todos, &QCheckBox::clicked, this, &CBusqueda::RefrescarSigma);
    connect(examinar_, &QPushButton::clicked, this, &CBusqueda::ElegirEjemplo);
    connect(marcha_.boton, &QPushButton::clicked, this, [this] { busqueda_->PulsarBoton(); });
}

// Replaces whatever sigma was typed, since the value belongs to the groups searched;
// kSigmaPorDefecto is the fallback. The settings label depends on the same two controls, so it is
// refreshed here too.
void CBusqueda::RefrescarSigma() {
    const double sigma = ValorO(SigmaDeBusqueda(db_, buscarEn_.grupos->currentText().toStdString(),
                                                buscarEn_.todos->isChecked()),
                                kSigmaPorDefecto);
    sigma_->setText(Texto(SigmaComoTexto(sigma)));
    RefrescarAjustes();
}

// The settings the example will be analysed with: the group's own when one
// group that keeps them is searched, else the configuration's.
std::optional<AjustesAnalisis> CBusqueda::AjustesDelGrupo() const {
    // Several groups have no common settings of their own: nullopt stands for the configuration's,
    // both in the label and in Capturar.
    if (buscarEn_.todos->isChecked()) return std::nullopt;
    return ValorO(LeerAjustesGrupo(db_, buscarEn_.grupos->currentText().toStdString()), {}).propios;
}

void CBusqueda::RefrescarAjustes() {
    const auto propios = AjustesDelGrupo();
    ajustesEjemplo_->setText(propios ? "Análisis del ejemplo: ajustes del grupo"
                                     : "Análisis del ejemplo: ajustes de la configuración");
    ajustesEjemplo_->setToolTip(
        Texto(std::string("El ejemplo se analiza con ") +
              (propios ? "los ajustes de análisis del grupo: " : "los de la configuración: ") +
              DescribirAjustes(propios.value_or(AjustesDe(ajustes_)))));
}

void CBusqueda::ElegirEjemplo() {
    const QString ruta =
        frente_.ElegirFichero(this, "Abrir", "*.bmp", QString(kFiltroImagenes) + ";;Todos (*)");
    // An empty path means that no file was chosen, and the present example stays.
    if (!ruta.isEmpty()) UsarEjemplo(ruta);
}

void CBusqueda::UsarEjemplo(const QString& ruta) {
    // HabilitarControles(false) turns this button off, so a dropped file or an outside call is
    // ignored as well.
    if (!examinar_->isEnabled()) return;
    imagen_->setText(ruta);
    CargarEjemploElegido(ruta);
}

void CBusqueda::dragEnterEvent(QDragEnterEvent* evento) {
    AdmitirImagen(evento, examinar_->isEnabled());
}

void CBusqueda::dropEvent(QDropEvent* evento) {
    // UsarEjemplo tests the state again, as it may have changed since the drag entered.
    if (const QString ruta = TomarImagen(evento); !ruta.isEmpty()) UsarEjemplo(ruta);
}

// The inner block ends the wait cursor before a message can be shown. ejemplo_ is overwritten even
// when loading fails, so the previous example is not recovered; the results are reset in both
// cases because they belonged to it.
void CBusqueda::CargarEjemploElegido(const QString& ruta) {
    {
        const CCursorEspera espera;
        ejemplo_ = CargarEjemplo(ruta.toStdString(), {ajustes_.convertirColor == 1});
    }
    lista_->Reiniciar();
    if (ejemplo_.codigo != kAnalisisCorrecto) {
        VaciarEjemplo();
        const Mensaje mensaje = MensajeDeCarga(ejemplo_.codigo);
        // A code whose message has no text empties the example silently.
        if (!mensaje.texto.empty()) frente_.MostrarMensaje(this, mensaje);
        return;
    }
    anchura_->setText(QString::number(ejemplo_.ancho));
    altura_->setText(QString::number(ejemplo_.alto));
    imagen_->setToolTip(ruta);
    cuadroEjemplo_.cuadro->MostrarFichero(ruta);
}

// ejemplo_ itself keeps the failed load; clearing imagen_ is what stops Capturar from using it.
// RefrescarSigma comes last to refill the sigma cleared above.
void CBusqueda::VaciarEjemplo() {
    imagen_->clear();
    imagen_->setToolTip({});
    sigma_->clear();
    anchura_->clear();
    altura_->clear();
    cuadroEjemplo_.cuadro->Limpiar();
    comparada_.cuadro->Limpiar();
    RefrescarSigma();
}

CapturaBusqueda CBusqueda::Capturar() const {
    CapturaBusqueda captura;
    OpcionesBusqueda& o = captura.opciones;
    o.fuente = FuenteModelo::Imagen;
    o.grupo = buscarEn_.grupos->currentText().toStdString();
    o.todos = buscarEn_.todos->isChecked();
    o.patron = opciones_.patron->isChecked();
    o.rotacion = opciones_.rotacion->isChecked();
    o.mejora = opciones_.mejora->isChecked();
    // The "::" picks the free function, which the member of the same name would otherwise hide.
    if (!imagen_->text().isEmpty()) ::UsarEjemplo(ejemplo_, imagen_->text().toStdString(), &o);
    // Set after the example is copied in, so the sigma in the edit is the one that stands.
    o.sigma = RealInicial(sigma_->text().toStdString());
    o.ajustesEjemplo = AjustesDelGrupo();
    lista_->Capturar(o);
    return captura;
}

void CBusqueda::HabilitarControles(bool habilitados) {
    buscarEn_.grupos->setEnabled(habilitados && !buscarEn_.todos->isChecked());
    buscarEn_.todos->setEnabled(habilitados);
    examinar_->setEnabled(habilitados);
    lista_->HabilitarControles(habilitados);
}
