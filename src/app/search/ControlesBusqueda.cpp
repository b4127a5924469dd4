#include "app/search/ControlesBusqueda.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "app/common/CrearBoton.h"
#include "app/search/CCuadroImagen.h"

namespace {

constexpr int kAnchoBoton = 104;
constexpr int kAltoBoton = 28;
constexpr int kMargen = 10;
constexpr int kMarcoCuadro = 10;  // group box border to picture, left and below
constexpr int kTituloCuadro = 20;

QCheckBox* Casilla(const QString& texto, const char* nombre, bool marcada, QLayout& capa) {
    auto* casilla = new QCheckBox(texto);
    casilla->setObjectName(nombre);
    casilla->setChecked(marcada);
    capa.addWidget(casilla);
    return casilla;
}

// Rotation and improvement exclude each other: the one clicked wins.
void Excluir(QCheckBox* pulsada, QCheckBox* otra) {
    QObject::connect(pulsada, &QCheckBox::clicked, otra, [pulsada, otra] {
        if (pulsada->isChecked() && otra->isChecked()) otra->setChecked(false);
    });
}

}  // namespace

BuscarEnDialogo CrearBuscarEn(QWidget* padre, const QRect& lugar) {
    BuscarEnDialogo buscarEn{new QComboBox(padre), nullptr};
    buscarEn.grupos->setObjectName("grupo");
    buscarEn.grupos->setGeometry(lugar);
    auto* etiqueta = new QLabel("Buscar en:", padre);
    etiqueta->move(kMargen, lugar.y() + 4);
    etiqueta->setBuddy(buscarEn.grupos);
    buscarEn.todos = new QCheckBox("Todos", padre);
    buscarEn.todos->setObjectName("todos");
    buscarEn.todos->move(lugar.right() + 14, lugar.y() + 4);
    QObject::connect(buscarEn.todos, &QCheckBox::clicked, buscarEn.grupos,
                     [buscarEn] { buscarEn.grupos->setEnabled(!buscarEn.todos->isChecked()); });
    return buscarEn;
}

OpcionesDialogo CrearOpciones(QWidget* padre, const QRect& lugar, bool vertical) {
    auto* caja = new QGroupBox("Opciones ", padre);
    caja->setGeometry(lugar);
    auto* capa = new QBoxLayout(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, caja);
    OpcionesDialogo opciones{Casilla("Como patrón", "comoPatron", false, *capa),
                             Casilla("Con rotación", "conRotacion", false, *capa),
                             Casilla("Con 1-Mejora", "conMejora", true, *capa)};
    Excluir(opciones.rotacion, opciones.mejora);
    Excluir(opciones.mejora, opciones.rotacion);
    return opciones;
}

MarchaDialogo CrearMarcha(QWidget* padre, const QRect& lugar) {
    MarchaDialogo marcha{CrearBoton("&Buscar", "buscar", padre), new QLabel(padre),
                         new QProgressBar(padre)};
    marcha.boton->setGeometry(lugar.x(), lugar.y(), kAnchoBoton, kAltoBoton);
    const int x = lugar.x() + kAnchoBoton + kMargen;
    const int ancho = lugar.right() + 1 - x;
    marcha.estado->setObjectName("estado");
    marcha.estado->setAlignment(Qt::AlignCenter);
    marcha.estado->setGeometry(x, lugar.y() - 2, ancho, 18);
    marcha.progreso->setObjectName("progreso");
    marcha.progreso->setRange(0, 100);
    marcha.progreso->setValue(0);
    marcha.progreso->setTextVisible(false);
    marcha.progreso->setGeometry(x, lugar.y() + 18, ancho, 12);
    marcha.progreso->hide();
    return marcha;
}

CCuadroImagen* CrearCuadro(QWidget* padre, const QString& titulo, QPoint posicion,
                           const char* nombre) {
    auto* caja = new QGroupBox(titulo, padre);
    caja->setGeometry(posicion.x() - kMarcoCuadro, posicion.y() - kTituloCuadro,
                      CCuadroImagen::kAncho + 2 * kMarcoCuadro,
                      CCuadroImagen::kAlto + kTituloCuadro + kMarcoCuadro);
    auto* cuadro = new CCuadroImagen(caja);
    cuadro->setObjectName(nombre);
    cuadro->move(kMarcoCuadro, kTituloCuadro);
    return cuadro;
}

BotonesDialogo CrearBotones(QDialog* dialogo) {
    BotonesDialogo botones{CrearBoton("A&yuda", "ayuda", dialogo),
                           CrearBoton("&Cerrar", "cerrar", dialogo)};
    botones.cerrar->setDefault(true);
    const int y = dialogo->height() - kMargen - kAltoBoton;
    botones.cerrar->setGeometry(dialogo->width() - kMargen - kAnchoBoton, y, kAnchoBoton,
                                kAltoBoton);
    botones.ayuda->setGeometry(botones.cerrar->x() - kMargen - kAnchoBoton, y, kAnchoBoton,
                               kAltoBoton);
    QObject::connect(botones.cerrar, &QPushButton::clicked, dialogo, &QDialog::reject);
    return botones;
}
