/*
 * Ties the main window's menus, toolbar and status bar to the dialogs that work on the document's
 * session and options. Apart from help, exit and the view toggles, a command runs a window-modal
 * dialog and then refreshes the title and the collection label, since the dialog may have changed
 * what they show. The log-on and new-collection handlers also update abierta_ and fallida_, the
 * names of the database opened and of the one whose log-on failed, from which the title is built.
 */
#include "app/CMainFrame.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "app/CAcercaDe.h"
#include "app/CConexion.h"
#include "app/CFrenteDialogos.h"
#include "app/CIndicadoresTeclado.h"
#include "app/CNuevaColeccion.h"
#include "app/CVelmoraDoc.h"
#include "app/CVelmoraView.h"
#include "app/DescripcionColeccion.h"
#include "app/IconosComandos.h"
#include "app/collection/CModificar.h"
#include "app/common/FicherosSoltados.h"
#include "app/common/GeometriaVentana.h"
#include "app/search/CBusqDatos.h"
#include "app/search/CBusqueda.h"
#include "app/settings/CConfiguracion.h"

namespace {

// These texts are shared by a menu entry and its toolbar button, so that both show the same status
// tip.
constexpr const char* kEstadoModificar = "Modificar los elementos de la Base de Datos";
constexpr const char* kEstadoBuscarDatos =
    "Buscar una imagen (mediante su información) en la Base de Datos";
constexpr const char* kEstadoOpciones = "Muestra las opciones configurables";
constexpr const char* kEstadoConexion =
    "Establece el nombre de usuario, contraseña y Base de Datos para la conexión a la base de "
    "datos";
constexpr const char* kEstadoAyuda = "Muestra el contenido de la ayuda en línea";

}  // namespace

CMainFrame::CMainFrame(CVelmoraDoc& documento, CFrenteDialogos& frente)
    : documento_(documento), frente_(frente), vista_(new CVelmoraView(this)) {
    setObjectName("ventanaPrincipal");
    setAcceptDrops(true);
    setCentralWidget(vista_);
    // The order matters: CrearMenus takes the toolbar's toggle action from barra_ and connects to
    // the status bar, and the final ActualizarColeccion writes to the label that CrearBarraEstado
    // creates.
    CrearBarraHerramientas();
    CrearBarraEstado();
    CrearMenus();
    resize(1024, 720);
    RecordarGeometria(*this);
    ActualizarColeccion();
}

// Modal to the main window only, so that the help window stays usable while
// the dialog is open.
template <typename Dialogo, typename... Argumentos>
void CMainFrame::Abrir(Argumentos&&... argumentos) {
    // The dialog lives on the stack and exec returns only when it closes, so what it holds by
    // reference must outlast just this call.
    Dialogo dialogo(std::forward<Argumentos>(argumentos)...);
    dialogo.setWindowModality(Qt::WindowModal);
    dialogo.exec();
    // Runs however the dialog ended, because a cancelled one may already have made changes.
    ActualizarColeccion();
}

void CMainFrame::ActualizarColeccion() {
    CSesion& sesion = documento_.Sesion();
    setWindowTitle(
        TituloVentana(sesion.Abierta(), abierta_, documento_.Opciones().usuario, fallida_));
    coleccion_->setText(EstadoColeccion(sesion.Bd()));
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* evento) { AdmitirImagen(evento, true); }

void CMainFrame::dropEvent(QDropEvent* evento) {
    const QString ruta = TomarImagen(evento);
    if (ruta.isEmpty()) return;
    // Abrir does not fit here: the dropped image has to be handed over between construction and
    // exec.
    CBusqueda dialogo(documento_.Sesion().Bd(), documento_.Opciones(), frente_, vista_);
    dialogo.setWindowModality(Qt::WindowModal);
    dialogo.UsarEjemplo(ruta);
    dialogo.exec();
    ActualizarColeccion();
}

QAction* CMainFrame::Comando(QWidget* destino, const QString& texto, const char* nombre,
                             const QString& estado) {
    // The window owns the action; addAction below only lists it in the menu or toolbar and does
    // not take ownership.
    auto* accion = new QAction(texto, this);
    accion->setObjectName(nombre);
    accion->setStatusTip(estado);
    destino->addAction(accion);
    return accion;
}

QAction* CMainFrame::Boton(const QIcon& icono, const QString& consejo, const char* nombre,
                           const QString& estado) {
    // The tip doubles as the action's text, which a toolbar in its default icon-only style does
    // not show. barra_ must already exist.
    auto* accion = Comando(barra_, consejo, nombre, estado);
    accion->setIcon(icono);
    accion->setToolTip(consejo);
    return accion;
}

void CMainFrame::CrearMenus() {
    auto* archivo = menuBar()->addMenu("&Archivo");
    connect(Comando(archivo, "&Nueva colección...", "accionNuevaColeccion",
                    "Crea una colección nueva en un archivo o en una base de datos vacía"),
            &QAction::triggered, this, &CMainFrame::OnNuevaColeccion);
    connect(Comando(archivo, "&Modificar BD", "accionModificarBD", kEstadoModificar),
            &QAction::triggered, this, [this] { AbrirModificar(); });
    archivo->addSeparator();
    // Closes the window as its title bar button would, so a close event is sent.
    connect(Comando(archivo, "&Salir", "accionSalir", "Cierra la aplicación"), &QAction::triggered,
            this, &QWidget::close);

    auto* busqueda = menuBar()->addMenu("&Búsqueda");
    connect(Comando(busqueda, "&Buscar por imagen", "accionBuscarImagen",
                    "Busca una imagen en la Base de Datos"),
            &QAction::triggered, this, [this] { AbrirBusqueda(); });
    connect(Comando(busqueda, "Buscar por &datos", "accionBuscarDatos", kEstadoBuscarDatos),
            &QAction::triggered, this, [this] { AbrirBusqDatos(); });

    auto* configuracion = menuBar()->addMenu("&Configuración");
    connect(Comando(configuracion, "&Opciones", "accionOpciones", kEstadoOpciones),
            &QAction::triggered, this, &CMainFrame::OnOpciones);
    connect(
        Comando(configuracion, "&Conexión a la base de datos", "accionConexion", kEstadoConexion),
        &QAction::triggered, this, &CMainFrame::OnConexion);

    // addMenu does not take ownership of a ready-made menu; this one belongs to the window, its
    // parent.
    menuBar()->addMenu(CrearMenuVer());

    auto* ayuda = menuBar()->addMenu("Ay&uda");
    connect(Comando(ayuda, "&Contenido", "accionContenido", kEstadoAyuda), &QAction::triggered,
            this, &CMainFrame::OnAyuda);
    connect(Comando(ayuda, "&Acerca de Trazalia...", "accionAcercaDe",
                    "Muestra la información del programa y su versión"),
            &QAction::triggered, this, &CMainFrame::OnAcercaDe);
}

void CMainFrame::CrearBarraHerramientas() {
    barra_ = new QToolBar("Barra de herramientas", this);
    barra_->setObjectName("barraHerramientas");
    barra_->setIconSize(QSize(32, 32));
    addToolBar(Qt::TopToolBarArea, barra_);
    connect(Boton(IconoModificarBD(), "Modificar BD", "botonModificarBD", kEstadoModificar),
            &QAction::triggered, this, [this] { AbrirModificar(); });
    connect(Boton(IconoBuscarImagen(), "Buscar por imagen", "botonBuscarImagen",
                  "Buscar una imagen en la Base de Datos"),
            &QAction::triggered, this, [this] { AbrirBusqueda(); });
    connect(Boton(IconoBuscarDatos(), "Buscar por datos", "botonBuscarDatos", kEstadoBuscarDatos),
            &QAction::triggered, this, [this] { AbrirBusqDatos(); });
    connect(Boton(IconoOpciones(), "Opciones", "botonOpciones", kEstadoOpciones),
            &QAction::triggered, this, &CMainFrame::OnOpciones);
    barra_->addSeparator();
    connect(Boton(IconoConexion(), "Conexión a la base de datos", "botonConexion", kEstadoConexion),
            &QAction::triggered, this, &CMainFrame::OnConexion);
    // F1 is this command's key, as in the original accelerator table.
    auto* ayuda = Boton(IconoAyuda(), "Ayuda", "botonAyuda", kEstadoAyuda);
    // Only this action carries the key. If the Contenido entry of the menu had it too, Qt would
    // find the shortcut ambiguous and trigger neither.
    ayuda->setShortcut(QKeySequence(Qt::Key_F1));
    // Replaces the tip that Boton set, to name the key.
    ayuda->setToolTip("Ayuda (F1)");
    connect(ayuda, &QAction::triggered, this, &CMainFrame::OnAyuda);
}

void CMainFrame::CrearBarraEstado() {
    auto* preparado = new QLabel("Preparado");
    preparado->setObjectName("mensajeEstado");
    // Added as a normal widget, so status tips cover it while they are shown and it reappears
    // afterwards. The stretch of 1 gives it the spare width.
    statusBar()->addWidget(preparado, 1);
    coleccion_ = new QLabel;
    coleccion_->setObjectName("estadoColeccion");
    coleccion_->setToolTip("La base de datos abierta y sus grupos de imágenes");
    // A permanent widget is not hidden by temporary messages, so the open collection stays
    // readable while a menu shows its tips.
    statusBar()->addPermanentWidget(coleccion_);
    // No pointer is kept: the object makes itself a child of the status bar, which deletes it.
    // Created after the collection label, so its indicators stand to the right of it.
    new CIndicadoresTeclado(statusBar());
}

QMenu* CMainFrame::CrearMenuVer() {
    auto* ver = new QMenu("&Ver", this);
    // The toolbar's own action follows its visibility, even when the bar is hidden by other means.
    // QStatusBar offers no such action, so the one below is made by hand.
    auto* verBarra = barra_->toggleViewAction();
    verBarra->setText("Barra de &herramientas");
    verBarra->setObjectName("accionVerBarraHerramientas");
    verBarra->setStatusTip("Muestra u oculta la barra de herramientas");
    ver->addAction(verBarra);
    auto* verEstado = Comando(ver, "Barra de &estado", "accionVerBarraEstado",
                              "Muestra u oculta la barra de estado");
    verEstado->setCheckable(true);
    // Set before the connection is made, so this first check only matches the bar's initial state
    // and calls nothing.
    verEstado->setChecked(true);
    connect(verEstado, &QAction::toggled, statusBar(), &QWidget::setVisible);
    return ver;
}

void CMainFrame::AbrirModificar() {
    // The database is asked for when the command runs, so the dialog works on the collection open
    // at that moment, not the one open at start-up.
    Abrir<CModificar>(documento_.Sesion().Bd(), documento_.Opciones(), frente_, vista_);
}

void CMainFrame::AbrirBusqueda() {
    Abrir<CBusqueda>(documento_.Sesion().Bd(), documento_.Opciones(), frente_, vista_);
}

void CMainFrame::AbrirBusqDatos() {
    Abrir<CBusqDatos>(documento_.Sesion().Bd(), documento_.Opciones(), frente_, vista_);
}

void CMainFrame::OnOpciones() {
    Abrir<CConfiguracion>(documento_.Sesion().Bd(), documento_.Opciones(), frente_, vista_);
}

void CMainFrame::OnConexion() {
    // Built here and not through Abrir, because its outcome has to be read before it is destroyed.
    CConexion dialogo(documento_.Sesion(), documento_.Opciones(), frente_, vista_);
    dialogo.setWindowModality(Qt::WindowModal);
    dialogo.exec();
    // The result of exec would not be enough: after a refused log-on the user may cancel, yet the
    // session has already moved to the default database. With no attempt made, both names still
    // hold.
    if (dialogo.Intentado()) {
        fallida_ = dialogo.Fallida();
        // A failure records an empty name, which stands for the default database. After a success
        // the dialog has already stored the typed name in the options, so it is read from there.
        abierta_ = fallida_ ? std::string() : documento_.Opciones().baseDatos;
    }
    ActualizarColeccion();
}

void CMainFrame::OnNuevaColeccion() {
    CNuevaColeccion dialogo(documento_.Sesion(), documento_.Opciones(), frente_, abierta_, vista_);
    dialogo.setWindowModality(Qt::WindowModal);
    if (dialogo.exec() == QDialog::Accepted) {
        // Only an accepted dialog changes the names. An earlier failed log-on is then forgotten,
        // so the title is no longer built with it.
        abierta_ = documento_.Opciones().baseDatos;
        fallida_.reset();
    }
    ActualizarColeccion();
}

// Nothing about the collection can change here, so no refresh follows.
void CMainFrame::OnAyuda() { frente_.MostrarAyuda("inicio.htm"); }

void CMainFrame::OnAcercaDe() { Abrir<CAcercaDe>(vista_); }
