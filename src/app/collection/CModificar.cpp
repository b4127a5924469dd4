#include "app/collection/CModificar.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "analysis/RutaFichero.h"
#include "app/CFrenteDialogos.h"
#include "app/collection/CAnadirBD.h"
#include "app/collection/RegistroConProgreso.h"
#include "app/common/CCajaVista.h"
#include "app/common/CCursorEspera.h"
#include "app/common/CRejilla.h"
#include "app/common/CrearBoton.h"
#include "app/common/LlenarGrupos.h"
#include "collection/AjustesGrupo.h"
#include "collection/CRegistro.h"
#include "collection/Grupos.h"
#include "collection/MensajesColeccion.h"
#include "session/Eliminaciones.h"
#include "session/FicherosImagen.h"
#include "settings/COpciones.h"

namespace {

struct Columna {
    const char* cabecera;
    int twips;
};

constexpr Columna kColumnasImagenes[] = {
    {"Imagen", 1500}, {"En la carpeta...", 2600}, {"Nº Puntos", 850}, {"Longitud", 700}};
constexpr Columna kColumnasPuntos[] = {
    {"Orden", 600}, {"Curvatura", 900}, {"Signo", 600}, {"Dist. sigte.", 890}, {"Dist. real", 890}};

// The dialog's fixed geometry, in pixels of its client area. The view pane
// sits at (434, 32); everything else is placed around it.
constexpr int kMargen = 8;
constexpr int kAnchoIzquierda = 412;
constexpr int kXDerecha = 426;
constexpr QPoint kPanel(434, 32);
constexpr int kAltoVista = 210;
constexpr int kFinListas = 394;
constexpr int kYBotones = 404;
constexpr int kAltoBoton = 28;
constexpr QSize kTamano(768, kYBotones + kAltoBoton + kMargen);

template <std::size_t N>
void ReiniciarLista(CRejilla& lista, const Columna (&columnas)[N]) {
    lista.FijarRedibujo(false);
    lista.Limpiar();
    lista.FijarFilas(2);
    lista.FijarColumnas(static_cast<int>(N));
    for (int c = 0; c < static_cast<int>(N); ++c) {
        lista.FijarAnchoColumna(c, columnas[c].twips);
        lista.FijarTexto(0, c, columnas[c].cabecera);
    }
    lista.FijarRedibujo(true);
}

// Rows are added at the end, so the list keeps one empty row after them.
int AnadirFila(CRejilla& lista) {
    lista.FijarFilas(lista.Filas() + 1);
    return lista.Filas() - 2;
}

QString Texto(const std::string& texto) { return QString::fromStdString(texto); }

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
    setFixedSize(kTamano);
    CrearGrupo()->setGeometry(kMargen, 6, kAnchoIzquierda, 94);
    CrearImagenes();
    vista_ = new CCajaVista("Vista imagen", kPanel - QPoint(kXDerecha, 6), "", this);
    vista_->setGeometry(kXDerecha, 6, kTamano.width() - kXDerecha - kMargen, kAltoVista);
    CrearPuntos();
    CrearBotones();
    Conectar();

    LlenarGrupos(*grupos_, db_);
    RefrescarGrupo();
    listaImagenes_->setFocus();
}

QGroupBox* CModificar::CrearGrupo() {
    auto* caja = new QGroupBox("Grupo de imágenes ", this);
    grupos_ = new QComboBox;
    grupos_->setObjectName("grupo");
    sigma_ = new QLineEdit;
    sigma_->setObjectName("sigma");
    sigma_->setReadOnly(true);
    sigma_->setFixedWidth(sigma_->fontMetrics().horizontalAdvance("0000.00") + 16);
    anadirGrupo_ = CrearBoton("&Añadir", "anadirGrupo", nullptr);
    eliminarGrupo_ = CrearBoton("&Eliminar", "eliminarGrupo", nullptr);
    auto* nombre = new QHBoxLayout;
    nombre->addWidget(new QLabel("Nombre Grupo de Imágenes: "));
    nombre->addWidget(grupos_, 1);
    auto* sigma = new QHBoxLayout;
    sigma->addWidget(new QLabel("Sigma:"));
    sigma->addWidget(sigma_);
    ajustesGrupo_ = new QLabel;
    ajustesGrupo_->setObjectName("ajustesGrupo");
    sigma->addWidget(ajustesGrupo_);
    sigma->addStretch(1);
    sigma->addWidget(anadirGrupo_);
    sigma->addWidget(eliminarGrupo_);
    auto* filas = new QVBoxLayout(caja);
    filas->addLayout(nombre);
    filas->addLayout(sigma);
    return caja;
}

void CModificar::CrearImagenes() {
    auto* etiqueta = new QLabel("Imágenes:", this);
    etiqueta->move(kMargen, 106);
    listaImagenes_ = new CRejilla(this);
    listaImagenes_->setObjectName("listaImagenes");
    const int arriba = 106 + etiqueta->sizeHint().height() + 2;
    listaImagenes_->setGeometry(kMargen, arriba, kAnchoIzquierda, kFinListas - arriba);
    etiqueta->setBuddy(listaImagenes_);
    anadirImagen_ = CrearBoton("Aña&dir", "anadirImagen", this);
    eliminarImagen_ = CrearBoton("E&liminar", "eliminarImagen", this);
    anadirImagen_->setGeometry(kMargen, kYBotones, 96, kAltoBoton);
    eliminarImagen_->setGeometry(kMargen + 104, kYBotones, 96, kAltoBoton);
}

void CModificar::CrearPuntos() {
    const int arriba = 6 + kAltoVista + 4;
    auto* etiqueta = new QLabel("Puntos:", this);
    etiqueta->move(kXDerecha, arriba);
    listaPuntos_ = new CRejilla(this);
    listaPuntos_->setObjectName("listaPuntos");
    const int lista = arriba + etiqueta->sizeHint().height() + 2;
    listaPuntos_->setGeometry(kXDerecha, lista, kTamano.width() - kXDerecha - kMargen,
                              kFinListas - lista);
    etiqueta->setBuddy(listaPuntos_);
}

void CModificar::CrearBotones() {
    auto* ayuda = CrearBoton("A&yuda", "ayuda", this);
    auto* cerrar = CrearBoton("&Cerrar", "cerrar", this);
    // Enter closes the dialog, as "&Cerrar" does.
    cerrar->setDefault(true);
    cerrar->setGeometry(kTamano.width() - kMargen - 96, kYBotones, 96, kAltoBoton);
    ayuda->setGeometry(cerrar->x() - 104, kYBotones, 96, kAltoBoton);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ayuda, &QPushButton::clicked, this,
            [this] { frente_.MostrarAyuda("modificar_bd.htm"); });
}

void CModificar::Conectar() {
    connect(grupos_, &QComboBox::currentIndexChanged, this, &CModificar::RefrescarGrupo);
    connect(listaImagenes_, &CRejilla::SeleccionCambiada, this, [this] {
        ActualizarBotones();
        LlenarPuntos();
        MostrarVista(false);
    });
    connect(listaPuntos_, &CRejilla::SeleccionCambiada, this, [this] { MostrarVista(false); });
    connect(vista_, &CCajaVista::Cambiada, this, &CModificar::MostrarVista);
    connect(anadirGrupo_, &QPushButton::clicked, this, &CModificar::AnadirGrupo);
    connect(eliminarGrupo_, &QPushButton::clicked, this, &CModificar::EliminarGrupo);
    connect(anadirImagen_, &QPushButton::clicked, this, &CModificar::AnadirImagenes);
    connect(eliminarImagen_, &QPushButton::clicked, this, &CModificar::EliminarImagen);
}

void CModificar::MostrarSigma() {
    const auto sigma = Grupo().empty() ? std::nullopt : LeerSigma(db_, Grupo());
    sigma_->setText(sigma ? Texto(SigmaComoTexto(*sigma)) : QString());
    MostrarAjustes();
}

// The settings the group's images are analysed with, in short; the whole of
// them in the tooltip.
void CModificar::MostrarAjustes() {
    const auto ajustes = Grupo().empty() ? std::nullopt : LeerAjustesGrupo(db_, Grupo());
    const auto propios = ajustes ? ajustes->propios : std::nullopt;
    const AjustesAnalisis usados = propios.value_or(AjustesDe(opciones_));
    ajustesGrupo_->setText(!ajustes  ? QString()
                           : propios ? QString("Umbr. %1/%2, %3 ptos")
                                           .arg(usados.umbralCurvInferior)
                                           .arg(usados.umbralCurvSuperior)
                                           .arg(usados.maxPuntos)
                                     : QString("Ajustes de la sesión"));
    ajustesGrupo_->setToolTip(
        !ajustes ? QString()
                 : Texto((propios ? "Ajustes de análisis del grupo: " : "Ajustes de la sesión: ") +
                         DescribirAjustes(usados)));
}

void CModificar::LlenarImagenes() {
    imagenes_ = Grupo().empty() ? std::vector<FilaImagen>{} : ImagenesDeGrupo(db_, Grupo());
    ReiniciarLista(*listaImagenes_, kColumnasImagenes);
    listaImagenes_->FijarAlineacion(0, CRejilla::Alineacion::Izquierda);
    for (const auto& imagen : imagenes_) {
        const int fila = AnadirFila(*listaImagenes_);
        listaImagenes_->FijarTexto(fila, 0, Texto(FicheroDe(imagen.nombre)));
        listaImagenes_->FijarTexto(fila, 1, Texto(CarpetaDe(imagen.nombre)));
        listaImagenes_->FijarTexto(fila, 2, QString::number(imagen.numPuntos));
        listaImagenes_->FijarTexto(fila, 3, QString::number(imagen.longitud));
    }
}

void CModificar::ActualizarBotones() {
    const bool hayGrupo = grupos_->count() > 0;
    eliminarGrupo_->setEnabled(hayGrupo);
    anadirImagen_->setEnabled(hayGrupo);
    eliminarImagen_->setEnabled(ImagenSeleccionada() != nullptr);
}

void CModificar::LlenarPuntos() {
    const auto* imagen = ImagenSeleccionada();
    puntos_ = imagen ? PuntosDeImagen(db_, imagen->nombre) : std::vector<PuntoGuardado>{};
    ReiniciarLista(*listaPuntos_, kColumnasPuntos);
    for (const auto& punto : puntos_) {
        const int fila = AnadirFila(*listaPuntos_);
        listaPuntos_->FijarTexto(fila, 0, QString::number(punto.orden));
        listaPuntos_->FijarTexto(fila, 1, QString::number(punto.curvatura));
        listaPuntos_->FijarTexto(fila, 2, punto.signo == 0 ? "+" : "-");
        listaPuntos_->FijarTexto(fila, 3, QString::number(punto.distancia));
        listaPuntos_->FijarTexto(fila, 4, QString::number(punto.distanciaReal));
    }
}

void CModificar::MostrarVista(bool ahora) {
    const auto* imagen = ImagenSeleccionada();
    vista_->Mostrar(imagen ? imagen->nombre : std::string(), opciones_.dirVistas,
                    PuntoSeleccionado(), ahora);
}

void CModificar::Seleccionar(const std::string& ruta) {
    const auto grupo = GrupoDeImagen(db_, ruta);
    if (!grupo) return;
    grupos_->setCurrentIndex(grupos_->findText(Texto(*grupo)));
    const auto imagen = std::find_if(imagenes_.begin(), imagenes_.end(),
                                     [&](const FilaImagen& f) { return f.nombre == ruta; });
    if (imagen == imagenes_.end()) return;
    listaImagenes_->FijarFila(static_cast<int>(imagen - imagenes_.begin()) + 1);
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
    LlenarImagenes();
    ActualizarBotones();
    LlenarPuntos();
    MostrarVista(false);
}

void CModificar::AnadirGrupo() {
    CAnadirBD dialogo(frente_, this, AjustesDe(opciones_));
    if (dialogo.exec() != QDialog::Accepted) return;
    if (const auto fallo =
            ::AnadirGrupo(db_, dialogo.Nombre(), dialogo.Sigma(), dialogo.Ajustes())) {
        Mostrar(*fallo);
        return;
    }
    LlenarGrupos(*grupos_, db_);
    {
        const QSignalBlocker bloqueo(grupos_);
        grupos_->setCurrentIndex(grupos_->findText(Texto(dialogo.Nombre()), Qt::MatchExactly));
    }
    RefrescarGrupo();
}

void CModificar::EliminarGrupo() {
    if (frente_.MostrarMensaje(this, ConfirmacionEliminarGrupo()) != RespuestaMensaje::Si) return;
    const auto fallo = EliminarGrupoDeColeccion(db_, Grupo());
    LlenarGrupos(*grupos_, db_);
    RefrescarGrupo();
    if (fallo) Mostrar(*fallo);
}

void CModificar::AnadirImagenes() {
    const QStringList elegidas = elegirImagenes_(this);
    if (elegidas.size() == 1) return RegistrarUna(RutaCompleta(elegidas.front().toStdString()));
    std::vector<std::string> rutas;
    for (const auto& elegida : elegidas) rutas.push_back(elegida.toStdString());
    if (!rutas.empty()) RegistrarVarias(FicherosImagen(rutas, false));
}

void CModificar::RegistrarUna(const std::string& ruta) {
    CRegistro registro(db_, opciones_, Grupo());
    if (!registro.GrupoExiste()) return Mostrar({kMsgGrupoInexistente});
    if (const auto rechazo = registro.RechazarDuplicado(ruta)) return Mostrar(rechazo->mensaje);
    ResultadoRegistro resultado;
    {
        const CCursorEspera espera;
        resultado = registro.Escribir(ruta, registro.Analizar(ruta));
        if (resultado.estado == EstadoRegistro::Registrada) RefrescarImagenes();
    }
    // A result code outside the table has no message, and shows nothing.
    if (!resultado.mensaje.texto.empty()) Mostrar(resultado.mensaje);
}

void CModificar::RegistrarVarias(const std::vector<std::string>& rutas) {
    const auto lote = RegistrarConProgreso(this, db_, opciones_, Grupo(), rutas);
    RefrescarImagenes();
    Mostrar(ResumenLote(lote));
}

void CModificar::EliminarImagen() {
    const auto* imagen = ImagenSeleccionada();
    if (!imagen) return;
    if (frente_.MostrarMensaje(this, ConfirmacionEliminarImagen()) != RespuestaMensaje::Si) return;
    std::optional<Mensaje> fallo;
    {
        const CCursorEspera espera;
        fallo = EliminarImagenDeColeccion(db_, opciones_, imagen->nombre);
        RefrescarGrupo();
    }
    if (fallo) Mostrar(*fallo);
}

std::string CModificar::Grupo() const { return grupos_->currentText().toStdString(); }

const FilaImagen* CModificar::ImagenSeleccionada() const {
    const int fila = listaImagenes_->Fila();
    return fila >= 1 && fila <= static_cast<int>(imagenes_.size()) ? &imagenes_[fila - 1] : nullptr;
}

std::optional<Pixel> CModificar::PuntoSeleccionado() const {
    const int fila = listaPuntos_->Fila();
    if (fila < 1 || fila > static_cast<int>(puntos_.size())) return std::nullopt;
    return Pixel{puntos_[fila - 1].pixelx, puntos_[fila - 1].pixely};
}

void CModificar::Mostrar(const Mensaje& mensaje) { frente_.MostrarMensaje(this, mensaje); }
