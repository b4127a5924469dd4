/*
 * Builds the group box around the view pane and turns the user's choices into calls on it. The
 * zoom acts on the pane directly, while a change of view only emits Cambiada, since the image
 * path, folder and mark are not kept here. Whoever receives the signal calls Mostrar again, which
 * reads the checked button and loads that view.
 */
#include "app/common/CCajaVista.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/common/CPanelVista.h"

namespace {

// The row index becomes the button id, which Mostrar casts to EleccionVista, so the order of these
// rows must match that enumeration.
constexpr const char* kVistas[][2] = {{"Normal", "vistaNormal"},
                                      {"Contraste", "vistaContraste"},
                                      {"Umbraliz.", "vistaUmbralizada"},
                                      {"Contorno", "vistaContorno"},
                                      {"Gráfica", "vistaGrafica"}};
// The zoom's entries and their factors; 0 fits the picture to the pane.
constexpr std::pair<const char*, int> kZooms[] = {
    {"Ajustar", 0}, {"100 %", 1}, {"200 %", 2}, {"400 %", 4}, {"800 %", 8}};

}  // namespace

// Created in tab order: pane, bars, selector, zoom.
CCajaVista::CCajaVista(const QString& titulo, const char* nombreMarco, QWidget* padre)
    : QGroupBox(titulo, padre) {
    // The bars come before the pane because its constructor takes and configures them. They start
    // without a parent and are adopted when the grid layout places them.
    barraVertical_ = CrearBarra(Qt::Vertical, "barraVertical");
    barraHorizontal_ = CrearBarra(Qt::Horizontal, "barraHorizontal");
    auto* marco = new QFrame;
    marco->setObjectName(nombreMarco);
    marco->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel_ = new CPanelVista(barraHorizontal_, barraVertical_, marco);
    panel_->setObjectName("panelVista");
    auto* enMarco = new QVBoxLayout(marco);
    enMarco->setContentsMargins(2, 2, 2, 2);
    enMarco->addWidget(panel_);

    auto* rejilla = new QGridLayout(this);
    rejilla->setSpacing(2);
    rejilla->addWidget(marco, 0, 0);
    rejilla->addWidget(barraVertical_, 0, 1);
    rejilla->addWidget(barraHorizontal_, 1, 0);
    // CrearSelector has to run after panel_ is set, as the zoom it builds connects to the pane.
    // The column spans both grid rows, beside the horizontal bar as well.
    rejilla->addLayout(CrearSelector(), 0, 2, 2, 1);
    // Only the pane's cell stretches, so extra room goes to the picture and not to the bars or the
    // selector.
    rejilla->setColumnStretch(0, 1);
    rejilla->setRowStretch(0, 1);
    setFocusProxy(selector_->button(0));
}

void CCajaVista::Mostrar(const std::string& imagen, const std::string& dirVistas,
                         std::optional<Pixel> marca, bool ahora) {
    const auto eleccion = static_cast<EleccionVista>(selector_->checkedId());
    // The mark is also dropped before it reaches the pane for views other than the contour, so
    // those neither frame nor scroll to it.
    panel_->Mostrar(CargarVista(imagen, dirVistas, eleccion, marca),
                    eleccion == EleccionVista::Contorno ? marca : std::nullopt, ahora);
}

QScrollBar* CCajaVista::CrearBarra(Qt::Orientation orientacion, const char* nombre) {
    auto* barra = new QScrollBar(orientacion);
    barra->setObjectName(nombre);
    return barra;
}

QLayout* CCajaVista::CrearSelector() {
    auto* columna = new QVBoxLayout;
    columna->setContentsMargins(10, 0, 0, 0);
    selector_ = new QButtonGroup(this);
    // The bound must equal the number of rows in kVistas.
    for (int i = 0; i < 5; ++i) {
        auto* opcion = new QRadioButton(kVistas[i][0]);
        opcion->setObjectName(kVistas[i][1]);
        selector_->addButton(opcion, i);
        columna->addWidget(opcion);
    }
    selector_->button(0)->setChecked(true);
    // idClicked answers clicks only, so checking the first button in code does not emit Cambiada.
    connect(selector_, &QButtonGroup::idClicked, this, [this] { emit Cambiada(); });
    columna->addSpacing(8);
    auto* etiqueta = new QLabel("&Zoom:");
    auto* zoom = CrearZoom();
    etiqueta->setBuddy(zoom);
    columna->addWidget(etiqueta);
    columna->addWidget(zoom);
    columna->addStretch(1);
    return columna;
}

QComboBox* CCajaVista::CrearZoom() {
    auto* zoom = new QComboBox;
    zoom->setObjectName("zoom");
    for (const auto& [texto, factor] : kZooms) zoom->addItem(texto, factor);
    // Connected after the entries are added, because the first addItem already changes the current
    // index. The pane starts with zoom 0, which agrees with the first entry.
    connect(zoom, &QComboBox::currentIndexChanged, panel_,
            [this, zoom] { panel_->FijarZoom(zoom->currentData().toInt()); });
    return zoom;
}
