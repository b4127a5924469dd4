/*
 * Builds and wires groups of Qt controls and hands each group back as a struct of raw pointers for
 * a dialog to arrange. The boxes and rows come back without a parent, so the caller has to put
 * them into a layout of its own before Qt takes over their lifetime. The wiring between check
 * boxes hangs on clicked, not toggled, so a state set from code passes through without side
 * effects.
 */
#include "app/search/ControlesBusqueda.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "app/CFrenteDialogos.h"
#include "app/common/AyudaConF1.h"
#include "app/common/CrearBoton.h"
#include "app/search/CCuadroImagen.h"

namespace {

// In CrearOpciones the layout already belongs to the group box, so adding the check box also makes
// that box its parent.
QCheckBox* Casilla(const QString& texto, const char* nombre, bool marcada, QLayout& capa) {
    auto* casilla = new QCheckBox(texto);
    casilla->setObjectName(nombre);
    casilla->setChecked(marcada);
    capa.addWidget(casilla);
    return casilla;
}

// Rotation and improvement exclude each other: the one clicked wins.
void Excluir(QCheckBox* pulsada, QCheckBox* otra) {
    // Covers one direction only, hence the two calls in CrearOpciones. With improvement ticked, a
    // click on rotation clears improvement; a click that unticks a box changes nothing else.
    // setChecked does not emit clicked, so the opposite connection is not set off.
    QObject::connect(pulsada, &QCheckBox::clicked, otra, [pulsada, otra] {
        if (pulsada->isChecked() && otra->isChecked()) otra->setChecked(false);
    });
}

}  // namespace

BuscarEnDialogo CrearBuscarEn() {
    auto* grupos = new QComboBox;
    grupos->setObjectName("grupo");
    // The width comes from the 16 characters set below, not from the longest group name, so a long
    // name cannot widen the dialog.
    grupos->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    grupos->setMinimumContentsLength(16);
    auto* todos = new QCheckBox("Todos");
    todos->setObjectName("todos");
    QObject::connect(todos, &QCheckBox::clicked, grupos,
                     [grupos, todos] { grupos->setEnabled(!todos->isChecked()); });
    auto* etiqueta = new QLabel("Buscar &en:");
    etiqueta->setBuddy(grupos);
    auto* fila = new QHBoxLayout;
    fila->addWidget(etiqueta);
    fila->addWidget(grupos, 1);
    fila->addWidget(todos);
    return {grupos, todos, fila};
}

OpcionesDialogo CrearOpciones(bool vertical) {
    auto* caja = new QGroupBox("Opciones ");
    auto* capa = new QBoxLayout(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, caja);
    // Braced initializers run from left to right, so the boxes enter the layout in the order of
    // the struct's members.
    OpcionesDialogo opciones{caja, Casilla("Como patrón", "comoPatron", false, *capa),
                             Casilla("Con rotación", "conRotacion", false, *capa),
                             Casilla("Con 1-Mejora", "conMejora", true, *capa)};
    Excluir(opciones.rotacion, opciones.mejora);
    Excluir(opciones.mejora, opciones.rotacion);
    return opciones;
}

MarchaDialogo CrearMarcha() {
    MarchaDialogo marcha{CrearBoton("&Buscar", "buscar", nullptr), new QLabel, new QProgressBar};
    marcha.boton->setMinimumWidth(104);
    marcha.estado->setObjectName("estado");
    marcha.estado->setAlignment(Qt::AlignCenter);
    marcha.estado->setWordWrap(true);
    marcha.progreso->setObjectName("progreso");
    marcha.progreso->setRange(0, 100);
    marcha.progreso->setValue(0);
    marcha.progreso->setTextVisible(false);
    marcha.progreso->setMaximumHeight(12);
    // The bar keeps its room while hidden, so that nothing jumps when it shows.
    QSizePolicy politica = marcha.progreso->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    // sizePolicy() returned a copy, so the change takes effect only once it is set back.
    marcha.progreso->setSizePolicy(politica);
    marcha.progreso->hide();
    return marcha;
}

CuadroDialogo CrearCuadro(const QString& titulo, const char* nombre) {
    auto* caja = new QGroupBox(titulo);
    auto* cuadro = new CCuadroImagen;
    cuadro->setObjectName(nombre);
    auto* capa = new QVBoxLayout(caja);
    capa->addWidget(cuadro);
    return {caja, cuadro};
}

BotonesDialogo CrearBotones(QDialog* dialogo, CFrenteDialogos& frente, const QString& tema) {
    BotonesDialogo botones{CrearBoton("A&yuda", "ayuda", nullptr),
                           CrearBoton("&Cerrar", "cerrar", nullptr), nullptr};
    QObject::connect(botones.cerrar, &QPushButton::clicked, dialogo, &QDialog::reject);
    // The topic is copied, but the front end is held by reference and must outlive the dialog.
    QObject::connect(botones.ayuda, &QPushButton::clicked, dialogo,
                     [&frente, tema] { frente.MostrarAyuda(tema); });
    AyudaConF1(dialogo, frente, tema);
    auto* fila = new QHBoxLayout;
    fila->addWidget(botones.ayuda);
    fila->addStretch(1);
    fila->addWidget(botones.cerrar);
    botones.fila = fila;
    return botones;
}
