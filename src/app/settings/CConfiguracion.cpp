/*
 * Runs a settings dialog: builds the groups of controls, fills them from a ValoresConfiguracion
 * and reads them back into one on acceptance. The constructor creates the controls first, then
 * reads the margins from the database and shows them together with the options. Mostrar and Leer
 * mirror each other field by field, and the defaults button passes through both. Aceptar takes one
 * reading, has it checked and stores it, while a refusal keeps the dialog open. Object names tie a
 * refused field back to its edit.
 */
#include "app/settings/CConfiguracion.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/CFrenteDialogos.h"
#include "app/common/AyudaConF1.h"
#include "app/common/EdicionNumerica.h"
#include "app/common/Texto.h"
#include "db/fsql/MargenesDifusos.h"
#include "session/ComprobacionConfiguracion.h"
#include "settings/COpciones.h"
#include "settings/Numeros.h"
#include "settings/TablaAjustes.h"

namespace {

constexpr const char* kSinMargenes =
    "Sin conexión a la base de datos: los márgenes difusos no se pueden leer ni cambiar.";

// One row of a group: label (the edit's buddy, for its mnemonic), edit, unit.
void Fila(QGridLayout* rejilla, const QString& etiqueta, QLineEdit* edicion,
          const QString& unidad = {}) {
    // A new QGridLayout already counts one row, so the first entry lands in row 1 and row 0 stays
    // empty. From then on rowCount() is the next free row.
    const int fila = rejilla->rowCount();
    auto* texto = new QLabel(etiqueta);
    texto->setBuddy(edicion);
    rejilla->addWidget(texto, fila, 0);
    rejilla->addWidget(edicion, fila, 1);
    if (!unidad.isEmpty()) rejilla->addWidget(new QLabel(unidad), fila, 2);
}

// Setting the layout also makes the group box the parent of the widgets that were added to it
// before.
QGroupBox* Grupo(const QString& titulo, QLayout* contenido) {
    auto* grupo = new QGroupBox(titulo);
    grupo->setLayout(contenido);
    return grupo;
}

// The unit column is as wide as its longest unit in every group, so that
// the edits of the groups stacked on the left line up.
QGridLayout* Rejilla(const QFontMetrics& letra) {
    auto* rejilla = new QGridLayout;
    // Spare width goes to the labels, which keeps the fixed-width edits next to their units.
    rejilla->setColumnStretch(0, 1);
    rejilla->setColumnMinimumWidth(2, letra.horizontalAdvance("puntos"));
    return rejilla;
}

// Mostrar relies on overloading: whole numbers come here, while the folder's text goes to the
// function of app/common/Texto.h.
QString Texto(int numero) { return QString::number(numero); }

QString Etiqueta(const Ajuste& a) {
    // The length is passed with the data, so the label needs no terminating zero.
    return QString::fromUtf8(a.etiqueta.data(), static_cast<int>(a.etiqueta.size()));
}

// The setting's edit, taking as many digits as its largest value has. The
// edits are as wide as the widest one, so that the columns line up.
QLineEdit* Numerica(const Ajuste& a) {
    const std::string nombre(a.nombre);
    // The digit limit is the length of the maximum written out: a maximum of 250 would give 3.
    auto* edicion = EdicionNumerica(nombre.c_str(), static_cast<int>(Texto(a.maximo).size()));
    edicion->setFixedWidth(edicion->fontMetrics().horizontalAdvance("0000") + 16);
    return edicion;
}
// Checks no range; Aceptar hands the numbers to ComprobarConfiguracion for that.
int Valor(const QLineEdit* edicion) { return EnteroDeTexto(edicion->text().toStdString()); }

}  // namespace

// The database, the options and the front end are kept as references and must outlive the dialog.
CConfiguracion::CConfiguracion(ODatabase& db, COpciones& opciones, CFrenteDialogos& frente,
                               QWidget* padre)
    : QDialog(padre), db_(db), opciones_(opciones), frente_(frente) {
    setObjectName("configuracion");
    setWindowTitle("Configuración");
    auto* columnas = new QHBoxLayout;
    auto* izquierda = new QVBoxLayout;
    // The Crear functions set the member pointers, which hold nothing usable before. They all have
    // to run before the margin edits are touched and before Mostrar writes to the controls.
    izquierda->addWidget(CrearFsql());
    izquierda->addWidget(CrearBusqueda());
    columnas->addLayout(izquierda);
    columnas->addWidget(CrearImagen());
    auto* capas = new QVBoxLayout(this);
    capas->addLayout(columnas);
    capas->addWidget(CrearFicheros());
    capas->addLayout(CrearBotones());
    // The dialog keeps the size its layout asks for, and the user cannot resize it.
    capas->setSizeConstraint(QLayout::SetFixedSize);

    // Read once, when the dialog opens. Without margins both edits stay disabled and blank, Leer
    // leaves the margins out, and Aceptar therefore skips the database write.
    const auto margenes = LeerMargenes(db_);
    conMargenes_ = margenes.has_value();
    for (auto* edicion : {margenCurvatura_, margenDistancia_}) {
        edicion->setEnabled(conMargenes_);
        if (!conMargenes_) edicion->setToolTip(kSinMargenes);
    }
    Mostrar(ValoresDeOpciones(opciones_, margenes));
}

QCheckBox* CConfiguracion::Casilla(const QString& texto, const char* nombre) {
    auto* casilla = new QCheckBox(texto);
    casilla->setObjectName(nombre);
    return casilla;
}

QCheckBox* CConfiguracion::Casilla(std::string_view nombre) {
    const Ajuste& a = AjusteDe(nombre);
    // The temporary string lives until the call returns, which is long enough because
    // setObjectName makes its own QString.
    return Casilla(Etiqueta(a), std::string(a.nombre).c_str());
}

// One table entry supplies the label, the name and the digit limit, so the row cannot mix two
// settings. An empty unit leaves the third column free.
QLineEdit* CConfiguracion::FilaAjuste(QGridLayout* rejilla, std::string_view nombre,
                                      const QString& unidad) {
    const Ajuste& a = AjusteDe(nombre);
    QLineEdit* edicion = Numerica(a);
    Fila(rejilla, Etiqueta(a), edicion, unidad);
    return edicion;
}

QGroupBox* CConfiguracion::CrearFsql() {
    auto* rejilla = Rejilla(fontMetrics());
    margenCurvatura_ = FilaAjuste(rejilla, "margenCurvatura", "%");
    margenDistancia_ = FilaAjuste(rejilla, "margenDistancia", "%");
    return Grupo("Opciones FSQL", rejilla);
}

QGroupBox* CConfiguracion::CrearBusqueda() {
    auto* rejilla = Rejilla(fontMetrics());
    margenMayor_ = FilaAjuste(rejilla, "margenMayor", "puntos");
    margenMenor_ = FilaAjuste(rejilla, "margenMenor", "puntos");
    penalizacion_ = FilaAjuste(rejilla, "penalizacion", "%");
    conSql_ = Casilla("Buscar con consultas SQL (más lento)", "buscarConSql");
    // Spans all three columns, so the long text does not have to fit into the label column.
    rejilla->addWidget(conSql_, rejilla->rowCount(), 0, 1, 3);
    return Grupo("Opciones Búsqueda ", rejilla);
}

QGroupBox* CConfiguracion::CrearImagen() {
    auto* rejilla = Rejilla(fontMetrics());
    maxPuntos_ = FilaAjuste(rejilla, "maxPuntos", "puntos");
    margenUmbral_ = FilaAjuste(rejilla, "margenUmbral");
    numVecinos_ = FilaAjuste(rejilla, "numVecinos");
    umbralInferior_ = FilaAjuste(rejilla, "umbralCurvInferior", "%");
    umbralSuperior_ = FilaAjuste(rejilla, "umbralCurvSuperior", "%");
    // Every other picture is converted anyway; an 8-bit colour BMP is refused
    // unless this says otherwise.
    convertirColor_ = Casilla("convertirColor");
    rejilla->addWidget(convertirColor_, rejilla->rowCount(), 0, 1, 3);
    // rowCount() is read again after the check box went in, so the stretch falls on an empty row
    // below it. That row takes up the spare height beside the two stacked groups and keeps the
    // settings together at the top.
    rejilla->setRowStretch(rejilla->rowCount(), 1);
    return Grupo("Opciones Imagen ", rejilla);
}

QGroupBox* CConfiguracion::CrearFicheros() {
    contrastada_ = Casilla("guardarContrastada");
    umbralizada_ = Casilla("guardarUmbralizada");
    contorno_ = Casilla("guardarContorno");
    grafica_ = Casilla("guardarGrafica");
    dirVistas_ = new QLineEdit;
    // The folder edit is not made by FilaAjuste, so it gets its name here; Campo finds it by that
    // name when a check refuses the folder.
    dirVistas_->setObjectName(QString::fromUtf8(kCampoDirVistas.data(), kCampoDirVistas.size()));
    auto* examinar = new QPushButton("E&xaminar...");
    examinar->setObjectName("examinarVistas");
    // Push buttons in a dialog take over Enter while they have the focus. Turning this off leaves
    // Enter to "&Aceptar" even from here.
    examinar->setAutoDefault(false);
    connect(examinar, &QPushButton::clicked, this, &CConfiguracion::ExaminarVistas);
    auto* rejilla = new QGridLayout;
    rejilla->addWidget(contrastada_, 0, 0);
    rejilla->addWidget(umbralizada_, 0, 1);
    rejilla->addWidget(contorno_, 1, 0);
    rejilla->addWidget(grafica_, 1, 1);
    auto* etiqueta = new QLabel("Di&rectorio para las vistas:");
    etiqueta->setBuddy(dirVistas_);
    rejilla->addWidget(etiqueta, 2, 0, 1, 2);
    auto* carpeta = new QHBoxLayout;
    carpeta->addWidget(dirVistas_, 1);
    carpeta->addWidget(examinar);
    rejilla->addLayout(carpeta, 3, 0, 1, 2);
    return Grupo("Ficheros a guardar ", rejilla);
}

QLayout* CConfiguracion::CrearBotones() {
    auto* aceptar = new QPushButton("&Aceptar");
    auto* cancelar = new QPushButton("&Cancelar");
    auto* porDefecto = new QPushButton("&Por defecto");
    auto* ayuda = new QPushButton("A&yuda");
    aceptar->setObjectName("aceptar");
    cancelar->setObjectName("cancelar");
    porDefecto->setObjectName("porDefecto");
    ayuda->setObjectName("ayuda");
    // Enter checks and applies, as "&Aceptar" does: closing on Enter would
    // drop what was typed.
    aceptar->setDefault(true);
    connect(aceptar, &QPushButton::clicked, this, &CConfiguracion::Aceptar);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Works from the values on screen and only refills the controls: "&Aceptar" is still needed to
    // apply them, and "&Cancelar" still drops them.
    connect(porDefecto, &QPushButton::clicked, this,
            [this] { Mostrar(ValoresPorDefectoConfiguracion(Leer())); });
    connect(ayuda, &QPushButton::clicked, this,
            [this] { frente_.MostrarAyuda("configuracion.htm"); });
    AyudaConF1(this, frente_, "configuracion.htm");
    auto* fila = new QHBoxLayout;
    fila->addWidget(porDefecto);
    fila->addWidget(ayuda);
    fila->addStretch(1);
    fila->addWidget(aceptar);
    fila->addWidget(cancelar);
    return fila;
}

void CConfiguracion::Mostrar(const ValoresConfiguracion& v) {
    // Writes every control, so a new setting needs a line here and its counterpart in Leer. Absent
    // margins show as blank edits, not as 0.
    margenCurvatura_->setText(v.margenes ? Texto(v.margenes->curvatura) : QString());
    margenDistancia_->setText(v.margenes ? Texto(v.margenes->distancia) : QString());
    margenMayor_->setText(Texto(v.margenMayor));
    margenMenor_->setText(Texto(v.margenMenor));
    penalizacion_->setText(Texto(v.penalizacion));
    maxPuntos_->setText(Texto(v.maxPuntos));
    margenUmbral_->setText(Texto(v.margenUmbral));
    numVecinos_->setText(Texto(v.numVecinos));
    umbralInferior_->setText(Texto(v.umbralCurvInferior));
    umbralSuperior_->setText(Texto(v.umbralCurvSuperior));
    contrastada_->setChecked(v.guardarContrastada);
    umbralizada_->setChecked(v.guardarUmbralizada);
    contorno_->setChecked(v.guardarContorno);
    grafica_->setChecked(v.guardarGrafica);
    conSql_->setChecked(v.buscarConSql);
    convertirColor_->setChecked(v.convertirColor);
    dirVistas_->setText(Texto(v.dirVistas));
}

ValoresConfiguracion CConfiguracion::Leer() const {
    ValoresConfiguracion v;
    // The flag decides, not the text: the blank, disabled edits would otherwise be read as numbers
    // and written to the database as margins.
    if (conMargenes_)
        v.margenes = MargenesDifusos{Valor(margenCurvatura_), Valor(margenDistancia_)};
    v.margenMayor = Valor(margenMayor_);
    v.margenMenor = Valor(margenMenor_);
    v.penalizacion = Valor(penalizacion_);
    v.maxPuntos = Valor(maxPuntos_);
    v.margenUmbral = Valor(margenUmbral_);
    v.numVecinos = Valor(numVecinos_);
    v.umbralCurvInferior = Valor(umbralInferior_);
    v.umbralCurvSuperior = Valor(umbralSuperior_);
    v.guardarContrastada = contrastada_->isChecked();
    v.guardarUmbralizada = umbralizada_->isChecked();
    v.guardarContorno = contorno_->isChecked();
    v.guardarGrafica = grafica_->isChecked();
    v.buscarConSql = conSql_->isChecked();
    v.convertirColor = convertirColor_->isChecked();
    v.dirVistas = dirVistas_->text().toStdString();
    return v;
}

// A refused value gets the focus, selected, so that it can be typed over.
void CConfiguracion::Aceptar() {
    // A single reading serves the check and both writes, so what was checked is exactly what is
    // stored.
    const ValoresConfiguracion v = Leer();
    if (const auto fallo = ComprobarConfiguracion(db_, v)) {
        frente_.MostrarMensaje(this, fallo->mensaje);
        QLineEdit* campo = Campo(fallo->campo);
        campo->setFocus();
        campo->selectAll();
        return;
    }
    if (v.margenes) {
        // The database write can fail, so it comes before the options are touched. On failure the
        // options stay as they were and the dialog remains open for another try.
        if (const auto fallo = EscribirMargenes(db_, *v.margenes)) {
            frente_.MostrarMensaje(this, fallo->mensaje);
            return;
        }
    }
    AplicarConfiguracion(v, opciones_);
    accept();
}

// The search goes through nested children, which reaches the edits inside the group boxes. Aceptar
// uses the result directly, so every field name a check reports must be the object name of an edit
// in this dialog.
QLineEdit* CConfiguracion::Campo(std::string_view nombre) const {
    return findChild<QLineEdit*>(QString::fromUtf8(nombre.data(), static_cast<int>(nombre.size())));
}

void CConfiguracion::ExaminarVistas() {
    const QString elegida =
        frente_.ElegirCarpeta(this, "Directorio para las vistas", dirVistas_->text());
    // An empty answer keeps the folder already typed. A chosen one only goes into the edit and is
    // stored by Aceptar like the rest.
    if (!elegida.isEmpty()) dirVistas_->setText(elegida);
}
