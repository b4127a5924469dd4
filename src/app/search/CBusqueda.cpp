#include "app/search/CBusqueda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/CFrenteDialogos.h"
#include "app/common/CCursorEspera.h"
#include "app/common/CrearBoton.h"
#include "app/common/LlenarGrupos.h"
#include "app/search/AbrirEnNavegador.h"
#include "app/search/CCuadroImagen.h"
#include "app/search/CFrenteBusquedaQt.h"
#include "app/search/CListaResultados.h"
#include "collection/AjustesGrupo.h"
#include "collection/Grupos.h"
#include "db/ODatabase.h"
#include "session/GrupoBusqueda.h"
#include "settings/Numeros.h"

namespace {

// The client area: search parameters and results on the left, the example
// and the compared image on the right, at the positions the users know.
constexpr QSize kTamano(677, 500);
constexpr int kIzquierda = 10;
constexpr int kAnchoIzquierda = 430;
constexpr int kEtiqueta = 80;  // labels' column
constexpr QPoint kEjemplo(457, 34);
constexpr QPoint kComparada(457, 240);

QLabel* Etiqueta(const QString& texto, QWidget* padre, int x, int y, QWidget* companero) {
    auto* etiqueta = new QLabel(texto, padre);
    etiqueta->move(x, y + 4);
    etiqueta->setBuddy(companero);
    return etiqueta;
}

QLineEdit* Lectura(const char* nombre) {
    auto* edicion = new QLineEdit;
    edicion->setObjectName(nombre);
    edicion->setReadOnly(true);
    return edicion;
}

QString Texto(const std::string& texto) { return QString::fromStdString(texto); }

}  // namespace

CBusqueda::CBusqueda(ODatabase& db, const COpciones& opciones, CFrenteDialogos& frente,
                     QWidget* padre)
    : QDialog(padre), db_(db), ajustes_(opciones), frente_(frente) {
    setObjectName("busquedaImagen");
    setWindowTitle("Búsqueda de imágenes");
    setFixedSize(kTamano);
    buscarEn_ = CrearBuscarEn(this, {kIzquierda + kEtiqueta, 10, 230, 26});
    CrearImagen();
    cuadroEjemplo_ = CrearCuadro(this, "Ejemplo ", kEjemplo, "cuadroEjemplo");
    cuadroComparada_ = CrearCuadro(this, "Imagen comparada ", kComparada, "cuadroComparada");
    opciones_ = CrearOpciones(this, {kIzquierda, 134, kAnchoIzquierda, 56}, false);
    marcha_ = CrearMarcha(this, {kIzquierda, 200, kAnchoIzquierda, 30});
    lista_ = new CListaResultados(db_, *cuadroComparada_, this);
    lista_->setObjectName("resultados");
    lista_->setGeometry(kIzquierda, 240, kAnchoIzquierda, kTamano.height() - 250);
    botones_ = CrearBotones(this);
    busqueda_ = std::make_unique<CFrenteBusquedaQt>(
        db_, opciones, frente_,
        WidgetsBusqueda{this, marcha_.boton, marcha_.estado, marcha_.progreso, lista_},
        AccionesBusqueda{
            [this] { return Capturar(); }, [this](bool si) { HabilitarControles(si); }, {}, {}});
    AbrirResultadosEnNavegador(
        *lista_, db_, opciones, frente_, [this] { return busqueda_->Ocupado(); }, this);
    Conectar();

    db_.ExecuteSQL("DELETE FROM Resultado");
    LlenarGrupos(*buscarEn_.grupos, db_);
    RefrescarSigma();
    lista_->Reiniciar();
}

CBusqueda::~CBusqueda() {
    busqueda_.reset();
    db_.ExecuteSQL("DELETE FROM Resultado");
}

void CBusqueda::done(int resultado) {
    busqueda_->Cerrar();
    QDialog::done(resultado);
}

void CBusqueda::CrearImagen() {
    imagen_ = Lectura("imagen");
    imagen_->setParent(this);
    imagen_->setGeometry(kIzquierda + kEtiqueta, 44, 306, 26);
    Etiqueta("Imagen:", this, kIzquierda, 44, imagen_);
    examinar_ = CrearBoton("...", "examinar", this);
    examinar_->setGeometry(imagen_->geometry().right() + 6, 43, 38, 28);

    auto* dimension = new QGroupBox("Dimensión", this);
    dimension->setGeometry(kIzquierda, 76, 256, 54);
    anchura_ = Lectura("anchura");
    altura_ = Lectura("altura");
    auto* capa = new QHBoxLayout(dimension);
    capa->setContentsMargins(8, 2, 8, 6);
    capa->addWidget(new QLabel("Anchura:"));
    capa->addWidget(anchura_);
    capa->addSpacing(8);
    capa->addWidget(new QLabel("Altura:"));
    capa->addWidget(altura_);

    sigma_ = new QLineEdit(this);
    sigma_->setObjectName("sigma");
    sigma_->setAlignment(Qt::AlignRight);
    sigma_->setGeometry(kIzquierda + kAnchoIzquierda - 70, 98, 70, 26);
    Etiqueta("Sigma:", this, sigma_->x() - 52, 98, sigma_);

    ajustesEjemplo_ = new QLabel(this);
    ajustesEjemplo_->setObjectName("ajustesEjemplo");
    ajustesEjemplo_->setGeometry(dimension->geometry().right() + 8, 76,
                                 kIzquierda + kAnchoIzquierda - dimension->geometry().right() - 8,
                                 20);
}

void CBusqueda::Conectar() {
    connect(buscarEn_.grupos, &QComboBox::currentIndexChanged, this, &CBusqueda::RefrescarSigma);
    connect(buscarEn_.todos, &QCheckBox::clicked, this, &CBusqueda::RefrescarSigma);
    connect(examinar_, &QPushButton::clicked, this, &CBusqueda::ElegirEjemplo);
    connect(marcha_.boton, &QPushButton::clicked, this, [this] { busqueda_->PulsarBoton(); });
    connect(botones_.ayuda, &QPushButton::clicked, this,
            [this] { frente_.MostrarAyuda("busqimag.htm"); });
}

void CBusqueda::RefrescarSigma() {
    const double sigma = SigmaDeBusqueda(db_, buscarEn_.grupos->currentText().toStdString(),
                                         buscarEn_.todos->isChecked());
    sigma_->setText(Texto(SigmaComoTexto(sigma)));
    RefrescarAjustes();
}

// The settings the example will be analysed with: the group's own when one
// group that keeps them is searched, else the configuration's.
std::optional<AjustesAnalisis> CBusqueda::AjustesDelGrupo() const {
    if (buscarEn_.todos->isChecked()) return std::nullopt;
    const auto leidos = LeerAjustesGrupo(db_, buscarEn_.grupos->currentText().toStdString());
    return leidos ? leidos->propios : std::nullopt;
}

void CBusqueda::RefrescarAjustes() {
    const auto propios = AjustesDelGrupo();
    ajustesEjemplo_->setText(propios ? "Ajustes del grupo" : "Ajustes de la configuración");
    ajustesEjemplo_->setToolTip(
        Texto(std::string("El ejemplo se analiza con ") +
              (propios ? "los ajustes de análisis del grupo: " : "los de la configuración: ") +
              DescribirAjustes(propios.value_or(AjustesDe(ajustes_)))));
}

void CBusqueda::ElegirEjemplo() {
    const QString ruta =
        frente_.ElegirFichero(this, "Abrir", "*.bmp",
                              "Imágenes (*.bmp *.png *.jpg *.jpeg *.tif *.tiff *.gif *.webp);;"
                              "Todos (*)");
    if (ruta.isEmpty()) return;
    imagen_->setText(ruta);
    CargarEjemploElegido(ruta);
}

void CBusqueda::CargarEjemploElegido(const QString& ruta) {
    {
        const CCursorEspera espera;
        ejemplo_ = CargarEjemplo(ruta.toStdString(), {ajustes_.convertirColor == 1});
    }
    lista_->Reiniciar();
    if (ejemplo_.codigo != kAnalisisCorrecto) {
        VaciarEjemplo();
        const Mensaje mensaje = MensajeDeCarga(ejemplo_.codigo);
        if (!mensaje.texto.empty()) frente_.MostrarMensaje(this, mensaje);
        return;
    }
    anchura_->setText(QString::number(ejemplo_.ancho));
    altura_->setText(QString::number(ejemplo_.alto));
    cuadroEjemplo_->MostrarFichero(ruta);
}

void CBusqueda::VaciarEjemplo() {
    imagen_->clear();
    sigma_->clear();
    anchura_->clear();
    altura_->clear();
    cuadroEjemplo_->Limpiar();
    cuadroComparada_->Limpiar();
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
    if (!imagen_->text().isEmpty()) UsarEjemplo(ejemplo_, imagen_->text().toStdString(), &o);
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
