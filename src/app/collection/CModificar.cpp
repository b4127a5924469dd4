/*
 * Browses and maintains the collection: the group picked in the combo box decides the images
 * listed, the selected image decides the points, and image and point together decide the view.
 * Each handler changes the database or a selection and then runs the refreshes that depend on it,
 * from the group downwards. imagenes_ and puntos_ hold the rows on show, and selections are looked
 * up in them by row, so list and vector must be refilled together. Registration from the file
 * dialog, a drop or an outside call goes through Registrar.
 */
#include "app/collection/CModificar.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

#include "app/CFrenteDialogos.h"
#include "app/collection/CAnadirBD.h"
#include "app/collection/ConsejoContorno.h"
#include "app/collection/ReanalisisConProgreso.h"
#include "app/collection/RegistroConProgreso.h"
#include "app/common/AyudaConF1.h"
#include "app/common/CCajaVista.h"
#include "app/common/CCursorEspera.h"
#include "app/common/CRejilla.h"
#include "app/common/CrearBoton.h"
#include "app/common/FicherosSoltados.h"
#include "app/common/GeometriaVentana.h"
#include "app/common/ListasNavegador.h"
#include "app/common/LlenarGrupos.h"
#include "app/common/Texto.h"
#include "collection/AjustesGrupo.h"
#include "collection/CRegistro.h"
#include "collection/Grupos.h"
#include "collection/MensajesColeccion.h"
#include "db/ODatabase.h"
#include "session/Eliminaciones.h"
#include "session/FicherosImagen.h"
#include "settings/COpciones.h"
#include "settings/Numeros.h"

namespace {

constexpr Columna kColumnasPuntos[] = {
    {"Orden", 600}, {"Curvatura", 900}, {"Signo", 600}, {"Dist. sigte.", 890}, {"Dist. real", 890}};

}  // namespace

CModificar::CModificar(ODatabase& db, const COpciones& opciones, CFrenteDialogos& frente,
                       QWidget* padre, SelectorImagenes elegirImagenes)
    : QDialog(padre),
      db_(db),
      opciones_(opciones),
      frente_(frente),
      elegirImagenes_(std::move(elegirImagenes)) {
    setObjectName("modificarBD");
    setWindowTitle("Modificar la Base de Datos");
    setAcceptDrops(true);
    auto* capas = new QVBoxLayout(this);
    capas->addWidget(CrearGrupo());
    divisor_ = new QSplitter(Qt::Horizontal);
    divisor_->setObjectName("divisorNavegador");
    divisor_->setChildrenCollapsible(false);
    divisor_->addWidget(CrearImagenes());
    divisor_->addWidget(CrearVistaYPuntos());
    divisor_->setStretchFactor(0, 1);
    divisor_->setStretchFactor(1, 1);
    capas->addWidget(divisor_, 1);
    capas->addLayout(CrearBotones());
    resize(900, 620);
    // Both splitters must exist by now; divisorVista_ is created inside CrearVistaYPuntos.
    RecordarGeometria(*this, {divisor_, divisorVista_});
    // Comes after the Crear functions, since it connects the widgets they create.
    Conectar();

    LlenarGrupos(*grupos_, db_, frente_);
    // A collection without groups leaves the combo box's index at -1 and sends no change signal,
    // so the first fill is asked for here.
    RefrescarGrupo();
    listaImagenes_->setFocus();
}

QGroupBox* CModificar::CrearGrupo() {
    auto* caja = new QGroupBox("Grupo de imágenes ");
    grupos_ = new QComboBox;
    grupos_->setObjectName("grupo");
    // The width follows the minimum of 20 characters and not the longest group name, so a long
    // name cannot force the dialog wider.
    grupos_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    grupos_->setMinimumContentsLength(20);
    sigma_ = new QLineEdit;
    sigma_->setObjectName("sigma");
    // The sigma is only displayed; ReanalizarGrupo is where the user gives a group another one.
    sigma_->setReadOnly(true);
    sigma_->setAlignment(Qt::AlignRight);
    sigma_->setFixedWidth(sigma_->fontMetrics().horizontalAdvance("00000.00") + 16);
    anadirGrupo_ = CrearBoton("&Añadir", "anadirGrupo", nullptr);
    eliminarGrupo_ = CrearBoton("&Eliminar", "eliminarGrupo", nullptr);
    reanalizarGrupo_ = CrearBoton("&Reanalizar...", "reanalizarGrupo", nullptr);
    reanalizarGrupo_->setToolTip(
        "Analizar de nuevo las imágenes del grupo con otro sigma u otros ajustes de análisis");
    auto* etiqueta = new QLabel("&Nombre Grupo de Imágenes: ");
    etiqueta->setBuddy(grupos_);
    auto* nombre = new QHBoxLayout;
    nombre->addWidget(etiqueta);
    nombre->addWidget(grupos_, 1);
    auto* sigma = new QHBoxLayout;
    sigma->addWidget(new QLabel("Sigma:"));
    sigma->addWidget(sigma_);
    sigma->addSpacing(12);
    ajustesGrupo_ = new QLabel;
    ajustesGrupo_->setObjectName("ajustesGrupo");
    sigma->addWidget(ajustesGrupo_);
    sigma->addStretch(1);
    sigma->addWidget(anadirGrupo_);
    sigma->addWidget(eliminarGrupo_);
    sigma->addWidget(reanalizarGrupo_);
    // This layout belongs to the box, so adding the two rows also makes the box the parent of
    // their widgets.
    auto* filas = new QVBoxLayout(caja);
    filas->addLayout(nombre);
    filas->addLayout(sigma);
    return caja;
}

QWidget* CModificar::CrearImagenes() {
    listaImagenes_ = ListaNavegador("&Imágenes:", "listaImagenes");
    PrepararListaImagenes(*listaImagenes_);
    listaImagenes_->setToolTip("Suelte aquí ficheros o carpetas de imágenes para registrarlas");
    anadirImagen_ = CrearBoton("Aña&dir", "anadirImagen", nullptr);
    eliminarImagen_ = CrearBoton("E&liminar", "eliminarImagen", nullptr);
    auto* botones = new QHBoxLayout;
    botones->addWidget(anadirImagen_);
    botones->addWidget(eliminarImagen_);
    botones->addStretch(1);
    auto* marco = listaImagenes_->parentWidget();
    // The cast relies on ListaNavegador giving the list's frame a QVBoxLayout; another layout type
    // there would make this undefined behaviour.
    static_cast<QVBoxLayout*>(marco->layout())->addLayout(botones);
    return marco;
}

QWidget* CModificar::CrearVistaYPuntos() {
    vista_ = new CCajaVista("Vista imagen", "", nullptr);
    listaPuntos_ = ListaNavegador("&Puntos:", "listaPuntos");
    divisorVista_ = new QSplitter(Qt::Vertical);
    divisorVista_->setObjectName("divisorVista");
    divisorVista_->setChildrenCollapsible(false);
    divisorVista_->addWidget(vista_);
    // The list's frame goes into the splitter, not the bare list, so that its label moves with it.
    divisorVista_->addWidget(listaPuntos_->parentWidget());
    divisorVista_->setStretchFactor(0, 3);
    divisorVista_->setStretchFactor(1, 2);
    return divisorVista_;
}

QLayout* CModificar::CrearBotones() {
    auto* ayuda = CrearBoton("A&yuda", "ayuda", nullptr);
    auto* cerrar = CrearBoton("&Cerrar", "cerrar", nullptr);
    // Enter closes the dialog, as "&Cerrar" does: nothing here is typed.
    cerrar->setDefault(true);
    // reject only closes the dialog: the operations have run by then and none waits for an
    // accepted result.
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ayuda, &QPushButton::clicked, this,
            [this] { frente_.MostrarAyuda("modificar_bd.htm"); });
    AyudaConF1(this, frente_, "modificar_bd.htm");
    auto* fila = new QHBoxLayout;
    fila->addStretch(1);
    fila->addWidget(ayuda);
    fila->addWidget(cerrar);
    return fila;
}

void CModificar::Conectar() {
    // The signal's index is dropped; RefrescarGrupo reads the group from the combo box's text.
    connect(grupos_, &QComboBox::currentIndexChanged, this, &CModificar::RefrescarGrupo);
    // Another image changes what can be deleted, the points and the view. The points are reloaded
    // before the view, which reads the selected point from them.
    connect(listaImagenes_, &CRejilla::SeleccionCambiada, this, [this] {
        ActualizarBotones();
        LlenarPuntos();
        MostrarVista(false);
    });
    connect(listaPuntos_, &CRejilla::SeleccionCambiada, this, [this] { MostrarVista(false); });
    connect(vista_, &CCajaVista::Cambiada, this, [this] { MostrarVista(false); });
    connect(anadirGrupo_, &QPushButton::clicked, this, &CModificar::AnadirGrupo);
    connect(eliminarGrupo_, &QPushButton::clicked, this, &CModificar::EliminarGrupo);
    connect(reanalizarGrupo_, &QPushButton::clicked, this, &CModificar::ReanalizarGrupo);
    connect(anadirImagen_, &QPushButton::clicked, this, &CModificar::AnadirImagenes);
    connect(eliminarImagen_, &QPushButton::clicked, this, &CModificar::EliminarImagen);
}

// Without a group, or when the read gives no value, the field is left blank. The settings label is
// refreshed from here too, so the two describe the same group.
void CModificar::MostrarSigma() {
    const auto sigma = Grupo().empty() ? std::nullopt : ValorOpcional(LeerSigma(db_, Grupo()));
    sigma_->setText(sigma ? Texto(SigmaComoTexto(*sigma)) : QString());
    MostrarAjustes();
}

// The settings the group's images are analysed with: its own, or the
// configuration's for a group that keeps none.
void CModificar::MostrarAjustes() {
    const auto ajustes =
        Grupo().empty() ? std::nullopt : ValorOpcional(LeerAjustesGrupo(db_, Grupo()));
    // Two levels of absence are kept apart: no `ajustes` means nothing could be read and blanks
    // the label and tooltip, while `ajustes` without `propios` means the group follows the
    // configuration, which the label then says.
    const auto propios = ajustes ? ajustes->propios : std::nullopt;
    const AjustesAnalisis usados = propios.value_or(AjustesDe(opciones_));
    ajustesGrupo_->setText(!ajustes  ? QString()
                           : propios ? Texto("Análisis: " + DescribirAjustes(usados))
                                     : QString("Análisis: ajustes de la configuración"));
    ajustesGrupo_->setToolTip(
        !ajustes
            ? QString()
            : Texto((propios ? "Ajustes de análisis del grupo: "
                             : "El grupo no tiene ajustes propios; los de la configuración: ") +
                    DescribirAjustes(usados)));
}

// Replaces the vector that ImagenSeleccionada points into, so a FilaImagen pointer obtained
// earlier must not be used after this call. A failed read shows an empty list.
void CModificar::LlenarImagenes() {
    imagenes_ =
        Grupo().empty() ? std::vector<FilaImagen>{} : ValorO(ImagenesDeGrupo(db_, Grupo()), {});
    MostrarImagenes(*listaImagenes_, imagenes_);
}

void CModificar::ActualizarBotones() {
    const bool hayGrupo = grupos_->count() > 0;
    eliminarGrupo_->setEnabled(hayGrupo);
    reanalizarGrupo_->setEnabled(hayGrupo);
    // This state is also the test Registrar and dragEnterEvent use for whether pictures can be
    // taken, so it must be kept up to date with the groups.
    anadirImagen_->setEnabled(hayGrupo);
    eliminarImagen_->setEnabled(ImagenSeleccionada() != nullptr);
}

// With no image selected the points are emptied, so none from the previous image stays on show.
void CModificar::LlenarPuntos() {
    const auto* imagen = ImagenSeleccionada();
    puntos_ =
        imagen ? ValorO(PuntosDeImagen(db_, imagen->nombre), {}) : std::vector<PuntoGuardado>{};
    MostrarPuntos(*listaPuntos_, puntos_, kColumnasPuntos);
}

void CModificar::MostrarVista(bool ahora) {
    const auto* imagen = ImagenSeleccionada();
    // An empty name stands for no image selected.
    vista_->Mostrar(imagen ? imagen->nombre : std::string(), opciones_.dirVistas,
                    PuntoSeleccionado(), ahora);
}

void CModificar::Seleccionar(const std::string& ruta) {
    const auto grupo = GrupoDeImagen(db_, ruta);
    const auto* nombre = std::get_if<std::string>(&grupo);
    // Any result other than a group name ends here, before the selection is touched.
    if (!nombre) return;
    // If this changes the index, the connected RefrescarGrupo runs before the call returns, so
    // imagenes_ already holds the new group's images for the search below. If the group was
    // already shown, no signal is sent and the images are the right ones as they stand.
    grupos_->setCurrentIndex(grupos_->findText(Texto(*nombre)));
    const auto imagen = std::find_if(imagenes_.begin(), imagenes_.end(),
                                     [&](const FilaImagen& f) { return f.nombre == ruta; });
    if (imagen == imagenes_.end()) return;
    // List rows count from 1: the image at element 0 is row 1.
    listaImagenes_->FijarFila(static_cast<int>(imagen - imagenes_.begin()) + 1);
    // Refreshed explicitly, so the result does not depend on FijarFila announcing the new
    // selection.
    ActualizarBotones();
    LlenarPuntos();
    MostrarVista(false);
}

// Points before the view, so that the marker belongs to the image shown.
void CModificar::RefrescarGrupo() {
    MostrarSigma();
    RefrescarImagenes();
}

void CModificar::RefrescarImagenes() {
    // The images come first because the other three steps look up the selected image in them.
    LlenarImagenes();
    ActualizarBotones();
    LlenarPuntos();
    MostrarVista(false);
}

void CModificar::AnadirGrupo() {
    CAnadirBD dialogo(frente_, this, AjustesDe(opciones_));
    if (dialogo.exec() != QDialog::Accepted) return;
    // The leading :: calls the free function; without it the name would find this class's own
    // method, which takes no arguments.
    if (const auto fallo =
            ::AnadirGrupo(db_, dialogo.Nombre(), dialogo.Sigma(), dialogo.Ajustes())) {
        Mostrar(fallo->mensaje);
        return;
    }
    LlenarGrupos(*grupos_, db_, frente_);
    // The refilled combo box need not stand on the new group, so it is picked by name before the
    // panes are refreshed.
    ElegirGrupo(*grupos_, dialogo.Nombre());
    RefrescarGrupo();
}

void CModificar::ReanalizarGrupo() {
    const std::string grupo = Grupo();
    const auto ajustes = LeerAjustesGrupo(db_, grupo);
    const auto sigma = LeerSigma(db_, grupo);
    // Both reads must have succeeded before the std::get calls below, which throw when the variant
    // holds a failure.
    if (const auto* fallo = PrimerFallo(ajustes, sigma)) {
        Mostrar({std::string(kMsgGrupoIlegible) + "\n" + fallo->mensaje.texto, IconoMensaje::Stop});
        return;
    }
    // The dialog starts from the group's own settings, or from the configuration's when it has
    // none.
    CAnadirBD dialogo(frente_, this,
                      std::get<AjustesDeGrupo>(ajustes).propios.value_or(AjustesDe(opciones_)),
                      GrupoReanalizado{grupo, SigmaComoTexto(std::get<double>(sigma))});
    if (dialogo.exec() != QDialog::Accepted) return;
    const auto resultado = ReanalizarConProgreso(this, db_, grupo, dialogo.Ajustes(),
                                                 RealInicial(dialogo.Sigma()), opciones_);
    // Refreshed whatever the result, so the panes show the database's present state behind the
    // summary.
    RefrescarGrupo();
    Mostrar(ResumenReanalisis(resultado));
}

void CModificar::EliminarGrupo() {
    if (frente_.MostrarMensaje(this, ConfirmacionEliminarGrupo(Grupo())) != RespuestaMensaje::Si)
        return;
    // The failure is kept until the lists are reloaded, so its message appears over the current
    // groups even when nothing was deleted.
    const auto fallo = ::EliminarGrupo(db_, Grupo());
    LlenarGrupos(*grupos_, db_, frente_);
    RefrescarGrupo();
    if (fallo) Mostrar(fallo->mensaje);
}

// A cancelled choice comes back as an empty list, which Registrar ignores.
void CModificar::AnadirImagenes() { Registrar(elegirImagenes_(this)); }

// One file is registered on its own, with its own message; several, and
// folders, behind the progress dialog with one summary.
void CModificar::Registrar(const QStringList& rutas) {
    // The button is disabled while there is no group, so drops and outside calls are refused then
    // as well.
    if (rutas.isEmpty() || !anadirImagen_->isEnabled()) return;
    // A lone folder is not a lone file: it takes the batch path even if it holds a single picture.
    if (rutas.size() == 1 && !QFileInfo(rutas.front()).isDir())
        return RegistrarUna(RutaCompleta(rutas.front().toStdString()));
    std::vector<std::string> elegidas;
    for (const auto& ruta : rutas) elegidas.push_back(ruta.toStdString());
    const auto ficheros = FicherosImagen(elegidas, true);
    // Folders without pictures end here with no message.
    if (!ficheros.empty()) RegistrarVarias(ficheros);
}

void CModificar::dragEnterEvent(QDragEnterEvent* evento) {
    // Qt sends no drop to a widget that did not accept the drag on entering, so this decides what
    // dropEvent gets to see.
    if (anadirImagen_->isEnabled() && !FicherosSoltados(evento->mimeData()).isEmpty())
        evento->acceptProposedAction();
}

void CModificar::dropEvent(QDropEvent* evento) {
    const QStringList rutas = FicherosSoltados(evento->mimeData());
    if (rutas.isEmpty()) return;
    evento->acceptProposedAction();
    Registrar(rutas);
}

void CModificar::RegistrarUna(const std::string& ruta) {
    CRegistro registro(db_, opciones_, Grupo());
    // A group that cannot be used is reported before the file is touched.
    if (const auto& fallo = registro.FalloGrupo()) return Mostrar(fallo->mensaje);
    ResultadoRegistro resultado;
    {
        // The block ends the wait cursor before a message box asks the user for anything.
        const CCursorEspera espera;
        resultado = registro.Registrar(ruta);
        if (resultado.estado == EstadoRegistro::Registrada) RefrescarImagenes();
    }
    // A result code outside the table has no message, and shows nothing.
    if (resultado.mensaje.texto.empty()) return;
    Mensaje mensaje = resultado.mensaje;
    // The advice is tied to this state, so a code 7 arriving with another state adds none.
    if (resultado.estado == EstadoRegistro::FalloAnalisis)
        mensaje.texto += ConsejoContorno(resultado.codigo);
    Mostrar(mensaje);
}

void CModificar::RegistrarVarias(const std::vector<std::string>& rutas) {
    const auto lote = RegistrarConProgreso(this, db_, opciones_, Grupo(), rutas);
    // A cancelled batch may have registered some files already, so the list is reloaded in every
    // case.
    RefrescarImagenes();
    Mostrar(ResumenLote(lote));
}

void CModificar::EliminarImagen() {
    const auto* imagen = ImagenSeleccionada();
    if (!imagen) return;
    if (frente_.MostrarMensaje(this, ConfirmacionEliminarImagen(imagen->nombre)) !=
        RespuestaMensaje::Si)
        return;
    // Declared outside the block so that it outlives the wait cursor and can be shown afterwards.
    std::optional<FalloOperacion> fallo;
    {
        const CCursorEspera espera;
        fallo = ::EliminarImagen(db_, opciones_.dirVistas, imagen->nombre);
        // `imagen` points into the vector this refills, so it must not be used from here on.
        RefrescarGrupo();
    }
    if (fallo) Mostrar(fallo->mensaje);
}

// Empty when no group is current, which the refreshes test before querying the database.
std::string CModificar::Grupo() const { return grupos_->currentText().toStdString(); }

// The pointer is null without a selection and otherwise lasts until LlenarImagenes next runs.
const FilaImagen* CModificar::ImagenSeleccionada() const {
    return FilaDe(imagenes_, listaImagenes_->Fila());
}

std::optional<Pixel> CModificar::PuntoSeleccionado() const {
    return PixelDe(puntos_, listaPuntos_->Fila());
}

void CModificar::Mostrar(const Mensaje& mensaje) { frente_.MostrarMensaje(this, mensaje); }
