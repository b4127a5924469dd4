#include "app/common/CCajaVista.h"

#include <QButtonGroup>
#include <QFrame>
#include <QRadioButton>
#include <QScrollBar>

#include "app/common/CPanelVista.h"

namespace {

constexpr const char* kVistas[][2] = {{"Normal", "vistaNormal"},
                                      {"Contraste", "vistaContraste"},
                                      {"Umbraliz.", "vistaUmbralizada"},
                                      {"Contorno", "vistaContorno"},
                                      {"Gráfica", "vistaGrafica"}};
constexpr int kGrosorBarra = 17;
constexpr int kPasoSelector = 26;

}  // namespace

// Created in tab order: frame, pane, bars, selector.
CCajaVista::CCajaVista(const QString& titulo, QPoint origen, const char* nombreMarco,
                       QWidget* padre)
    : QGroupBox(titulo, padre) {
    auto* marco = new QFrame(this);
    marco->setObjectName(nombreMarco);
    marco->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    marco->setGeometry(origen.x() - 2, origen.y() - 2, kAnchoPanelVista + 4, kAltoPanelVista + 4);
    panel_ = new CPanelVista(this);
    panel_->setObjectName("panelVista");
    panel_->move(origen);
    barraVertical_ = CrearBarra(Qt::Vertical, "barraVertical");
    barraVertical_->setGeometry(marco->geometry().right() + 2, marco->y(), kGrosorBarra,
                                marco->height());
    barraHorizontal_ = CrearBarra(Qt::Horizontal, "barraHorizontal");
    barraHorizontal_->setGeometry(marco->x(), marco->geometry().bottom() + 2, marco->width(),
                                  kGrosorBarra);
    CrearSelector({barraVertical_->geometry().right() + 14, origen.y()});
}

void CCajaVista::Mostrar(const std::string& imagen, const std::string& dirVistas,
                         std::optional<Pixel> marca, bool ahora) {
    const auto vista =
        CargarVista(imagen, dirVistas, static_cast<EleccionVista>(selector_->checkedId()),
                    barraHorizontal_->value(), barraVertical_->value(), marca);
    barraHorizontal_->setEnabled(vista.ventana.barraHorizontal);
    barraVertical_->setEnabled(vista.ventana.barraVertical);
    panel_->Mostrar(vista.imagen, vista.ventana, ahora);
}

// Steps of one position; the thumb counts when it is released; page steps
// do nothing.
QScrollBar* CCajaVista::CrearBarra(Qt::Orientation orientacion, const char* nombre) {
    auto* barra = new QScrollBar(orientacion, this);
    barra->setObjectName(nombre);
    barra->setRange(0, kPosicionesBarra);
    barra->setSingleStep(1);
    barra->setPageStep(0);
    barra->setTracking(false);
    connect(barra, &QScrollBar::valueChanged, this, [this] { emit Cambiada(true); });
    return barra;
}

void CCajaVista::CrearSelector(QPoint posicion) {
    selector_ = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i, posicion.ry() += kPasoSelector) {
        auto* opcion = new QRadioButton(kVistas[i][0], this);
        opcion->setObjectName(kVistas[i][1]);
        opcion->move(posicion);
        selector_->addButton(opcion, i);
    }
    selector_->button(0)->setChecked(true);
    connect(selector_, &QButtonGroup::idClicked, this, [this] { emit Cambiada(false); });
}
