/*
 * Lets the user edit the connection settings and try them on the shared session. The fields start
 * from the stored options; Conectar gathers them through Tecleadas and opens the session, then
 * either stores them and closes, or falls back to the default database and leaves the dialog up
 * for another try. Session and options are references changed in place, so the caller sees the
 * effect even if the dialog is cancelled after a failed try.
 */
#include "app/CConexion.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/CFrenteDialogos.h"
#include "app/MensajeConexion.h"
#include "app/common/FilaAceptarCancelar.h"
#include "session/CSesion.h"
#include "settings/COpciones.h"

namespace {

constexpr const char* kRespaldo = "Se ha vuelto a abrir la base de datos por defecto.";
constexpr const char* kSinRespaldo =
    "Tampoco se ha podido abrir la base de datos por defecto: no hay ninguna colección abierta.";

QLineEdit* Edicion(const std::string& texto, const char* nombre) {
    auto* edicion = new QLineEdit(QString::fromStdString(texto));
    edicion->setObjectName(nombre);
    return edicion;
}

}  // namespace

CConexion::CConexion(CSesion& sesion, COpciones& opciones, CFrenteDialogos& frente, QWidget* padre)
    : QDialog(padre), sesion_(sesion), opciones_(opciones), frente_(frente) {
    setObjectName("conexion");
    setWindowTitle("Conexión a la Base de Datos");
    CrearControles();
}

void CConexion::CrearControles() {
    usuario_ = Edicion(opciones_.usuario, "usuario");
    contrasena_ = Edicion(opciones_.contrasena, "contrasena");
    contrasena_->setEchoMode(QLineEdit::Password);
    baseDatos_ = Edicion(opciones_.baseDatos, "baseDatos");
    baseDatos_->setPlaceholderText("Vacía: la base de datos por defecto");
    baseDatos_->setToolTip(
        "Vacía para la base de datos por defecto, la ruta de un archivo SQLite, un URI "
        "postgresql://servidor/base o una cadena como «host=servidor dbname=base»");
    baseDatos_->setMinimumWidth(baseDatos_->fontMetrics().averageCharWidth() * 44);
    auto* examinar = new QPushButton("&Examinar...");
    examinar->setObjectName("examinar");
    connect(examinar, &QPushButton::clicked, this, &CConexion::Examinar);

    auto* filaBase = new QHBoxLayout;
    filaBase->addWidget(baseDatos_, 1);
    filaBase->addWidget(examinar);
    auto* campos = new QFormLayout;
    campos->addRow("&Nombre de usuario:", usuario_);
    campos->addRow("C&ontraseña:", contrasena_);
    auto* etiquetaBase = new QLabel("&Base de datos:");
    // QFormLayout sets no buddy when the field is a layout, so the label's Alt+B is tied to the
    // edit by hand.
    etiquetaBase->setBuddy(baseDatos_);
    campos->addRow(etiquetaBase, filaBase);
    // Adding the inner layouts to one set on the dialog makes the dialog the parent of their
    // widgets, so it deletes them.
    auto* capas = new QVBoxLayout(this);
    capas->addLayout(campos);
    capas->addSpacing(6);
    // Enter logs on, as the user who typed a password expects.
    capas->addLayout(FilaAceptarCancelar(this, frente_, "conexion.htm", [this] { Conectar(); }));
    capas->setSizeConstraint(QLayout::SetFixedSize);
}

void CConexion::Examinar() {
    const QString inicial = QFileInfo(baseDatos_->text()).absolutePath();
    const QString elegido = frente_.ElegirFichero(
        this, "Base de datos SQLite", baseDatos_->text().isEmpty() ? QString() : inicial,
        "Bases de datos SQLite (*.db *.sqlite *.sqlite3);;Todos los archivos (*)");
    // A cancelled picker returns an empty string. Copying that into the field would silently
    // select the default database.
    if (!elegido.isEmpty()) baseDatos_->setText(elegido);
}

COpciones CConexion::Tecleadas() const {
    // Starting from the stored options keeps the settings that have no field here.
    COpciones o = opciones_;
    o.usuario = usuario_->text().toStdString();
    o.contrasena = contrasena_->text().toStdString();
    // A field of blanks becomes empty and so means the default database; user name and password
    // are taken exactly as typed.
    o.baseDatos = baseDatos_->text().trimmed().toStdString();
    return o;
}

// The fallback's outcome is told with the failure: the user must know which
// collection is open now.
void CConexion::Conectar() {
    const COpciones tecleadas = Tecleadas();
    intentado_ = true;
    if (const auto fallo = sesion_.Abrir(tecleadas)) {
        // A copy, so that clearing the name to reach the default database leaves the stored one
        // intact.
        COpciones respaldo = opciones_;
        respaldo.baseDatos.clear();
        const bool abierta = !sesion_.Abrir(respaldo).has_value();
        // The typed name may itself be empty, so failure is told by the optional holding a value,
        // not by its text.
        fallida_ = tecleadas.baseDatos;
        frente_.MostrarMensaje(this, {MensajeConexion(fallo->mensaje.texto, tecleadas.baseDatos) +
                                          "\n\n" + (abierta ? kRespaldo : kSinRespaldo),
                                      IconoMensaje::Stop});
        return;
    }
    fallida_.reset();
    opciones_.usuario = tecleadas.usuario;
    opciones_.contrasena = tecleadas.contrasena;
    opciones_.baseDatos = tecleadas.baseDatos;
    accept();
}
