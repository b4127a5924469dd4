/*
 * Shows a finished search as a grid and as thumbnails, and lets the user sort and filter it
 * without searching again. The slots of the last search are kept in slots_; each change of a
 * control leads to Rellenar, which reads the controls, derives the rows from the slots and
 * rebuilds both views. The grid is the reference for the current row and for the image paths: row
 * 0 is its header and data starts at row 1. Selecting in either view ends in MostrarComparada,
 * which brings the thumbnails and the compared image into line with the grid.
 */
#include "app/search/CListaResultados.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/common/CRejilla.h"
#include "app/common/ColumnasLista.h"
#include "app/common/EdicionNumerica.h"
#include "app/common/Texto.h"
#include "app/search/CCuadroImagen.h"
#include "app/search/CMiniaturas.h"
#include "search/OpcionesBusqueda.h"
#include "settings/Numeros.h"

namespace {

// Name and folder wider than the original's 1000 and 1750 twips: the grid
// has the room, and sample names such as "triangulo_01.bmp" fit whole.
constexpr Columna kColumnas[] = {
    {"Imagen", 1700}, {"Carpeta", 2700}, {"Parecido (%)", 1000}, {"Ptos", 500}};

// More digits than any similarity or row count needs, and few enough that
// the value always fits an int.
constexpr int kCifras = 6;

// `id` is what the group's checkedId returns later, so it carries the meaning of the option; the
// text is only shown.
QRadioButton* Opcion(const QString& texto, const char* nombre, QButtonGroup& grupo, int id,
                     QLayout& capa) {
    auto* opcion = new QRadioButton(texto);
    opcion->setObjectName(nombre);
    grupo.addButton(opcion, id);
    capa.addWidget(opcion);
    return opcion;
}

}  // namespace

CListaResultados::CListaResultados(CCuadroImagen& comparada, QWidget* padre)
    : QWidget(padre), comparada_(comparada) {
    auto* controles = new QHBoxLayout;
    controles->addWidget(CrearOrden());
    controles->addWidget(CrearModo());
    controles->addWidget(CrearFiltro(), 1);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addLayout(controles);
    capa->addWidget(CrearVistas(), 1);
    // Connected only now, when the views exist: the edits signal on setText too, so their initial
    // values would otherwise call Rellenar before there is a grid.
    Conectar();
    Reiniciar();
}

// The ids 0, 1 and 2 are cast to ClaveOrden in Capturar and must keep matching its values.
QGroupBox* CListaResultados::CrearOrden() {
    auto* caja = new QGroupBox("Ordenar por ");
    auto* capa = new QVBoxLayout(caja);
    orden_ = new QButtonGroup(this);
    Opcion("Parecido", "ordenParecido", *orden_, 0, *capa)->setChecked(true);
    Opcion("Nº Puntos", "ordenPuntos", *orden_, 1, *capa);
    Opcion("Nombre", "ordenNombre", *orden_, 2, *capa);
    controles_.push_back(caja);
    return caja;
}

QGroupBox* CListaResultados::CrearModo() {
    auto* caja = new QGroupBox("Modo ");
    auto* capa = new QVBoxLayout(caja);
    modo_ = new QButtonGroup(this);
    Opcion("Descendente", "descendente", *modo_, 0, *capa)->setChecked(true);
    // Capturar takes id 1 as ascending and anything else as descending.
    Opcion("Ascendente", "ascendente", *modo_, 1, *capa);
    capa->addStretch();
    controles_.push_back(caja);
    return caja;
}

// The whole panel goes into controles_, since disabling a parent widget disables the edits inside
// it.
QWidget* CListaResultados::CrearFiltro() {
    umbral_ = EdicionNumerica("umbral", kCifras);
    umbral_->setText("0");
    primeros_ = EdicionNumerica("primeros", kCifras);
    primeros_->setText("20");
    auto* filtro = new QWidget;
    auto* rejilla = new QGridLayout(filtro);
    rejilla->setContentsMargins(6, 8, 0, 0);
    rejilla->addWidget(new QLabel("Umbral parecido"), 0, 0, 1, 2);
    rejilla->addWidget(umbral_, 1, 0);
    rejilla->addWidget(new QLabel("%"), 1, 1);
    rejilla->addWidget(new QLabel("Mostrar los"), 2, 0, 1, 2);
    rejilla->addWidget(primeros_, 3, 0);
    rejilla->addWidget(new QLabel("primeros"), 3, 1);
    rejilla->setColumnStretch(2, 1);
    rejilla->setRowStretch(4, 1);
    controles_.push_back(filtro);
    return filtro;
}

// The table and the thumbnails show the same rows; the current row is
// shared, and a double-click opens the browser from either.
QTabWidget* CListaResultados::CrearVistas() {
    rejilla_ = new CRejilla;
    rejilla_->setObjectName("listaResultados");
    rejilla_->ElidirEnMedio();
    rejilla_->AjustarAlContenido(0);
    rejilla_->EstirarColumna(1);
    miniaturas_ = new CMiniaturas;
    miniaturas_->setObjectName("miniaturas");
    auto* vistas = new QTabWidget;
    vistas->setObjectName("vistasResultados");
    vistas->addTab(rejilla_, "&Lista");
    vistas->addTab(miniaturas_, "Miniat&uras");
    return vistas;
}

void CListaResultados::Conectar() {
    // idClicked comes from user clicks only, also on the option already chosen, which simply lists
    // the same rows again.
    for (auto* grupo : {orden_, modo_})
        connect(grupo, &QButtonGroup::idClicked, this, &CListaResultados::Rellenar);
    for (auto* edicion : {umbral_, primeros_})
        connect(edicion, &QLineEdit::textChanged, this, &CListaResultados::Rellenar);
    connect(rejilla_, &CRejilla::SeleccionCambiada, this, &CListaResultados::MostrarComparada);
    connect(&rejilla_->Tabla(), &QTableWidget::cellDoubleClicked, this, [this] {
        // Row 0 is the header or no selection, and has no image to open.
        if (rejilla_->Fila() > 0) emit ResultadoElegido(RutaDeFila(rejilla_->Fila()));
    });
    // The grid's row is set first, because MostrarComparada reads it. That call then sets the
    // thumbnail's row again, which does not loop: CMiniaturas blocks its signals while its row is
    // set from outside.
    connect(miniaturas_, &CMiniaturas::FilaElegida, this, [this](int fila) {
        rejilla_->FijarFila(fila);
        MostrarComparada();
    });
    connect(miniaturas_, &CMiniaturas::FilaAbierta, this,
            [this](int fila) { emit ResultadoElegido(RutaDeFila(fila)); });
}

// Only these four fields are written; the others keep what the caller put there. An empty first-N
// edit means no limit, while "20" gives 20.
void CListaResultados::Capturar(OpcionesBusqueda& opciones) const {
    opciones.umbral = EnteroDeTexto(umbral_->text().toStdString());
    opciones.orden = static_cast<ClaveOrden>(orden_->checkedId());
    opciones.ascendente = modo_->checkedId() == 1;
    opciones.primeros = primeros_->text().isEmpty()
                            ? std::nullopt
                            : std::optional<int>(EnteroDeTexto(primeros_->text().toStdString()));
}

// Clears what is shown but keeps slots_, because Mostrar calls this on every relisting; Vaciar is
// the one that drops the slots too.
void CListaResultados::Reiniciar() {
    ReiniciarLista(*rejilla_, kColumnas, 1);
    rejilla_->FijarAlineacion(0, CRejilla::Alineacion::Izquierda);
    miniaturas_->Mostrar({});
    comparada_.Limpiar();
}

void CListaResultados::Mostrar(const std::vector<FilaResultado>& filas) {
    Reiniciar();
    rejilla_->FijarRedibujo(false);
    // One more than the results, for the header: 3 results make 4 grid rows, with data in rows 1
    // to 3.
    rejilla_->FijarFilas(static_cast<int>(filas.size()) + 1);
    int fila = 1;
    for (const auto& f : filas) {
        rejilla_->FijarTexto(fila, 0, Texto(f.imagen));
        rejilla_->FijarTexto(fila, 1, Texto(f.carpeta));
        rejilla_->FijarTexto(fila, 2, QString::number(f.parecido));
        rejilla_->FijarTexto(fila, 3, QString::number(f.numPuntos));
        // Has to come after columns 0 and 1 are written, because RutaDeFila builds the path from
        // those cells.
        rejilla_->FijarConsejo(fila, RutaDeFila(fila));
        ++fila;
    }
    rejilla_->FijarRedibujo(true);
    // Same rows in the same order, so a row number means the same result in both views. The
    // thumbnails stop at kMaximo; for a grid row beyond that, none is current.
    miniaturas_->Mostrar(filas);
}

void CListaResultados::MostrarSlots(std::vector<ResultadoImagen> candidatos) {
    slots_ = std::move(candidatos);
    Rellenar();
}

void CListaResultados::Vaciar() {
    slots_.clear();
    Reiniciar();
}

// Starts from the kept slots each time, so lowering the threshold brings back rows that a higher
// one had hidden. The other options stay at their defaults. A grid with only its header has no
// first row to select, and the compared image stays cleared.
void CListaResultados::Rellenar() {
    OpcionesBusqueda opciones;
    Capturar(opciones);
    Mostrar(ListaDeCandidatos(slots_, opciones));
    if (rejilla_->Filas() > 1) SeleccionarPrimera();
}

void CListaResultados::SeleccionarPrimera() {
    rejilla_->FijarFila(1);
    MostrarComparada();
}

void CListaResultados::MostrarComparada() {
    const int fila = rejilla_->Fila();
    // Done before the check for row 0, so that the thumbnails lose their current item too when the
    // grid has none.
    miniaturas_->FijarFila(fila);
    if (fila == 0) return comparada_.Limpiar();
    comparada_.MostrarFichero(RutaDeFila(fila));
}

// Folder "formas" and image "a.bmp" give "formas/a.bmp"; with an empty folder the result is just
// "a.bmp", without a leading slash.
QString CListaResultados::RutaDeFila(int fila) const {
    const QString carpeta = rejilla_->Texto(fila, 1);
    return carpeta.isEmpty() ? rejilla_->Texto(fila, 0) : carpeta + "/" + rejilla_->Texto(fila, 0);
}

// Covers the two option boxes and the filter panel; the grid and the thumbnails stay enabled.
void CListaResultados::HabilitarControles(bool habilitados) {
    for (auto* control : controles_) control->setEnabled(habilitados);
}
