/*
 * Builds the dialog that creates a collection and carries the creation out. Two radio buttons
 * choose between a file and a server, each with its own block of fields, and the button row is
 * handed Crear. Crear works on a copy of the settings, lets Instalar open and fill the database
 * through the shared session, and changes the shared record only after success. On failure the
 * session goes back to the earlier database and the dialog stays open with what was typed.
 */
#include "app/CNuevaColeccion.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/CFrenteDialogos.h"
#include "app/MensajeConexion.h"
#include "app/common/CCursorEspera.h"
#include "app/common/FilaAceptarCancelar.h"
#include "app/common/Texto.h"
#include "db/CEsquema.h"
#include "session/CSesion.h"
#include "settings/COpciones.h"

namespace {

constexpr const char* kYaEsColeccion =
    "La base de datos ya contiene las tablas de Trazalia: no se ha cambiado nada. Para trabajar "
    "en ella, ábrala con «Configuración > Conexión a la base de datos».";
constexpr const char* kSinNombre = "Escriba el archivo o la base de datos de la colección nueva.";
constexpr const char* kArchivoExiste =
    "Ya existe el archivo «%1»: una colección nueva necesita un archivo nuevo.";

// The edit has no parent yet; the layout that receives it gives it one. Its minimum width is about
// 44 average characters of its own font.
QLineEdit* Edicion(const char* nombre) {
    auto* edicion = new QLineEdit;
    edicion->setObjectName(nombre);
    edicion->setMinimumWidth(edicion->fontMetrics().averageCharWidth() * 44);
    return edicion;
}

}  // namespace

CNuevaColeccion::CNuevaColeccion(CSesion& sesion, COpciones& opciones, CFrenteDialogos& frente,
                                 std::string abierta, QWidget* padre)
    : QDialog(padre),
      sesion_(sesion),
      opciones_(opciones),
      frente_(frente),
      abierta_(std::move(abierta)) {
    setObjectName("nuevaColeccion");
    setWindowTitle("Nueva colección");
    archivo_ = new QRadioButton("Un &archivo SQLite nuevo");
    archivo_->setObjectName("tipoArchivo");
    archivo_->setChecked(true);
    servidor_ = new QRadioButton("Una base de datos &PostgreSQL vacía");
    servidor_->setObjectName("tipoServidor");
    // Connected after setChecked: an earlier signal would run ElegirTipo before the field blocks
    // exist. One button's signal is enough, since the two exclude each other once the layout makes
    // them siblings.
    connect(archivo_, &QRadioButton::toggled, this, &CNuevaColeccion::ElegirTipo);
    auto* capas = new QVBoxLayout(this);
    capas->addWidget(archivo_);
    capas->addWidget(CrearArchivo());
    capas->addWidget(servidor_);
    capas->addWidget(CrearServidor());
    capas->addSpacing(6);
    capas->addLayout(FilaAceptarCancelar(this, frente_, "conexion.htm", [this] { Crear(); }));
    capas->setSizeConstraint(QLayout::SetFixedSize);
    // No toggle has reached ElegirTipo yet, so the server fields are disabled here to match the
    // initial choice.
    ElegirTipo();
}

QWidget* CNuevaColeccion::CrearArchivo() {
    ruta_ = Edicion("rutaArchivo");
    auto* examinar = new QPushButton("&Examinar...");
    examinar->setObjectName("examinar");
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then open
    // the file chooser.
    examinar->setAutoDefault(false);
    connect(examinar, &QPushButton::clicked, this, &CNuevaColeccion::Examinar);
    // A widget of its own around the row lets ElegirTipo enable or disable the whole block with
    // one call.
    camposArchivo_ = new QWidget;
    auto* fila = new QHBoxLayout(camposArchivo_);
    fila->setContentsMargins(24, 0, 0, 6);
    fila->addWidget(ruta_, 1);
    fila->addWidget(examinar);
    return camposArchivo_;
}

QWidget* CNuevaColeccion::CrearServidor() {
    cadena_ = Edicion("cadenaServidor");
    cadena_->setPlaceholderText("postgresql://servidor/base  o  host=servidor dbname=base");
    usuario_ = Edicion("usuario");
    usuario_->setText(Texto(opciones_.usuario));
    contrasena_ = Edicion("contrasena");
    contrasena_->setEchoMode(QLineEdit::Password);
    camposServidor_ = new QWidget;
    auto* campos = new QFormLayout(camposServidor_);
    campos->setContentsMargins(24, 0, 0, 0);
    campos->addRow("&Base de datos:", cadena_);
    campos->addRow("&Nombre de usuario:", usuario_);
    campos->addRow("C&ontraseña:", contrasena_);
    return camposServidor_;
}

void CNuevaColeccion::ElegirTipo() {
    camposArchivo_->setEnabled(archivo_->isChecked());
    camposServidor_->setEnabled(servidor_->isChecked());
}

void CNuevaColeccion::Examinar() {
    const QString elegido = frente_.ElegirFicheroNuevo(
        this, "Nueva colección", ruta_->text(),
        "Bases de datos SQLite (*.db *.sqlite *.sqlite3);;Todos los archivos (*)");
    // An empty answer keeps the path already typed.
    if (!elegido.isEmpty()) ruta_->setText(elegido);
}

COpciones CNuevaColeccion::Tecleadas() const {
    // Starting from the current settings keeps every value the dialog does not ask for; for a
    // file, that includes the user name and password.
    COpciones nueva = opciones_;
    if (archivo_->isChecked()) {
        nueva.baseDatos = ruta_->text().trimmed().toStdString();
        return nueva;
    }
    nueva.baseDatos = cadena_->text().trimmed().toStdString();
    // Unlike the database text, the user name and password are not trimmed, so blanks at their
    // ends count.
    nueva.usuario = usuario_->text().toStdString();
    nueva.contrasena = contrasena_->text().toStdString();
    return nueva;
}

// A file that exists is never taken: the user may have mistyped the name of
// a file of their own.
void CNuevaColeccion::Crear() {
    // Both input checks come before the session is touched, so a rejected entry leaves the open
    // collection as it was.
    const COpciones nueva = Tecleadas();
    if (nueva.baseDatos.empty()) {
        frente_.MostrarMensaje(this, {kSinNombre, IconoMensaje::Advertencia});
        (archivo_->isChecked() ? ruta_ : cadena_)->setFocus();
        return;
    }
    if (archivo_->isChecked() && QFileInfo::exists(Texto(nueva.baseDatos))) {
        frente_.MostrarMensaje(this,
                               {QString(kArchivoExiste).arg(Texto(nueva.baseDatos)).toStdString(),
                                IconoMensaje::Advertencia});
        ruta_->setFocus();
        return;
    }
    std::string fallo;
    {
        const CCursorEspera espera;
        fallo = Instalar(nueva);
        // Instalar has already put the error text into a string, so reopening the session cannot
        // replace the reason shown to the user.
        if (!fallo.empty()) VolverALaAbierta();
    }
    // The inner block has ended the wait cursor object's life before this message box waits for
    // the user.
    if (!fallo.empty()) {
        frente_.MostrarMensaje(this, {fallo, IconoMensaje::Stop});
        return;
    }
    // Until this point the record still holds the earlier user name and password, which
    // VolverALaAbierta needs for its log-on.
    opciones_.baseDatos = nueva.baseDatos;
    opciones_.usuario = nueva.usuario;
    opciones_.contrasena = nueva.contrasena;
    accept();
}

std::string CNuevaColeccion::Instalar(const COpciones& nueva) {
    if (const auto fallo = sesion_.AbrirVacia(nueva))
        return MensajeConexion(fallo->mensaje.texto, nueva.baseDatos);
    const int estado = CEsquema::Instalar(sesion_.Bd());
    // Tested before the general failure so that a database already in use as a collection gets its
    // own explanation.
    if (estado == CEsquema::kEsquemaPresente) return kYaEsColeccion;
    if (estado != 0) return "No se pudo instalar el esquema.\n" + sesion_.Bd().ExplicarError();
    // Opened again as every collection is, with the fuzzy SQL server in place.
    if (const auto fallo = sesion_.Abrir(nueva))
        return MensajeConexion(fallo->mensaje.texto, nueva.baseDatos);
    return {};
}

void CNuevaColeccion::VolverALaAbierta() {
    // The database name comes from abierta_ because the record may name a different one from that
    // held by the session; the other values are the record's.
    COpciones abierta = opciones_;
    abierta.baseDatos = abierta_;
    sesion_.Abrir(abierta);  // as at start: a failure leaves the session closed
}
