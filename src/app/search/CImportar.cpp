/*
 * Lets the user pick a run of stored points and copies it into another dialog's grid. The choices
 * form a chain: the group decides the images, the current image decides the points, and both
 * decide what the view shows. A change at one level refills the levels below it, in that order.
 * imagenes_ and puntos_ hold the records behind the two lists and are looked up by the current
 * row, so each is replaced together with its list. The destination grid and check box are changed
 * only in accept.
 */
#include "app/search/CImportar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/CFrenteDialogos.h"
#include "app/common/AyudaConF1.h"
#include "app/common/CCajaVista.h"
#include "app/common/CRejilla.h"
#include "app/common/ColumnasLista.h"
#include "app/common/CrearBoton.h"
#include "app/common/GeometriaVentana.h"
#include "app/common/ListasNavegador.h"
#include "app/common/LlenarGrupos.h"
#include "app/search/RejillaPuntos.h"

namespace {

constexpr Columna kColumnasPuntos[] = {
    {"Orden", 600}, {"Curvatura", 900}, {"Signo", 600}, {"Distancia", 890}, {"Dist. Real", 890}};
// Positions in kColumnasPuntos, used by accept to read the cells back, so reordering the columns
// means changing these too. "Orden" has none because accept writes the row number itself.
constexpr int kColPuntoCurvatura = 1;
constexpr int kColPuntoSigno = 2;
constexpr int kColPuntoDistancia = 3;
constexpr int kColPuntoDistanciaReal = 4;

}  // namespace

// The widgets must exist before RecordarGeometria and Conectar, which use the pointers set by the
// Crear methods. `destino` and `comoPatron` are kept by reference and must outlive the dialog.
CImportar::CImportar(ODatabase& db, std::string dirVistas, CFrenteDialogos& frente,
                     CRejilla& destino, QCheckBox& comoPatron, QWidget* padre,
                     const std::string& grupo)
    : QDialog(padre),
      db_(db),
      dirVistas_(std::move(dirVistas)),
      frente_(frente),
      destino_(destino),
      comoPatron_(comoPatron) {
    setObjectName("importar");
    setWindowTitle("Importar");
    auto* capas = new QVBoxLayout(this);
    capas->addLayout(CrearGrupo());
    capas->addWidget(CrearListas(), 1);
    capas->addLayout(CrearBotones());
    resize(900, 580);
    RecordarGeometria(*this, {divisor_});
    Conectar();

    LlenarGrupos(*grupos_, db_, frente_);
    ElegirGrupo(*grupos_, grupo);
    // Filled explicitly, because the combo signals only when its index changes, and choosing the
    // group that is already current changes nothing.
    LlenarImagenes();
    LlenarPuntos();
    MostrarVista(false);
    listaImagenes_->setFocus();
}

QLayout* CImportar::CrearGrupo() {
    grupos_ = new QComboBox;
    grupos_->setObjectName("grupo");
    auto* etiqueta = new QLabel("&Nombre Grupo de Imágenes: ");
    // The buddy makes the label's Alt+N shortcut move the focus to the combo.
    etiqueta->setBuddy(grupos_);
    auto* fila = new QHBoxLayout;
    fila->addWidget(etiqueta);
    fila->addWidget(grupos_, 1);
    fila->addStretch(1);
    return fila;
}

// The images on the left; the view and the points on the right.
QWidget* CImportar::CrearListas() {
    // The list comes back already inside a parent widget. It is that parent that goes into the
    // splitter below; adding the list itself would take it out of there.
    listaImagenes_ = ListaNavegador("&Imágenes:", "listaImagenes");
    PrepararListaImagenes(*listaImagenes_);
    listaPuntos_ = ListaNavegador("&Puntos:", "listaPuntos");
    // Without this, accept could not be given a run of several rows.
    listaPuntos_->PermitirRango(true);
    vista_ = new CCajaVista("Vista Imagen", "cuadroVista", nullptr);
    auto* derecha = new QSplitter(Qt::Vertical);
    derecha->setChildrenCollapsible(false);
    derecha->addWidget(vista_);
    derecha->addWidget(listaPuntos_->parentWidget());
    divisor_ = new QSplitter(Qt::Horizontal);
    divisor_->setObjectName("divisorNavegador");
    divisor_->setChildrenCollapsible(false);
    divisor_->addWidget(listaImagenes_->parentWidget());
    divisor_->addWidget(derecha);
    return divisor_;
}

QLayout* CImportar::CrearBotones() {
    valoresReales_ = new QCheckBox("Importar valores &reales");
    valoresReales_->setObjectName("valoresReales");
    auto* aceptar = CrearBoton("&Aceptar", "aceptar", nullptr);
    auto* cancelar = CrearBoton("&Cancelar", "cancelar", nullptr);
    auto* ayuda = CrearBoton("A&yuda", "ayuda", nullptr);
    // Enter in the dialog accepts.
    aceptar->setDefault(true);
    connect(aceptar, &QPushButton::clicked, this, &CImportar::accept);
    connect(cancelar, &QPushButton::clicked, this, &CImportar::reject);
    connect(ayuda, &QPushButton::clicked, this, [this] { frente_.MostrarAyuda("importar.htm"); });
    AyudaConF1(this, frente_, "importar.htm");
    auto* fila = new QHBoxLayout;
    fila->addWidget(valoresReales_);
    fila->addStretch(1);
    for (auto* boton : {aceptar, cancelar, ayuda}) fila->addWidget(boton);
    return fila;
}

// Points before the view, so that the marker belongs to the image shown.
void CImportar::Conectar() {
    // A new group invalidates everything below it: its images are listed first, since LlenarPuntos
    // reads the current image from that list.
    connect(grupos_, &QComboBox::currentIndexChanged, this, [this] {
        LlenarImagenes();
        LlenarPuntos();
        MostrarVista(false);
    });
    connect(listaImagenes_, &CRejilla::SeleccionCambiada, this, [this] {
        LlenarPuntos();
        MostrarVista(false);
    });
    connect(listaPuntos_, &CRejilla::SeleccionCambiada, this, [this] { MostrarVista(false); });
    connect(vista_, &CCajaVista::Cambiada, this, [this] { MostrarVista(false); });
}

// An empty combo gives an empty list without asking the database. Assigning imagenes_ invalidates
// any pointer that ImagenSeleccionada returned earlier.
void CImportar::LlenarImagenes() {
    const std::string grupo = grupos_->currentText().toStdString();
    imagenes_ = grupo.empty() ? std::vector<FilaImagen>{} : ValorO(ImagenesDeGrupo(db_, grupo), {});
    MostrarImagenes(*listaImagenes_, imagenes_);
}

// With no current image the point list is emptied, so that no points of the previous image stay
// selectable.
void CImportar::LlenarPuntos() {
    const auto* imagen = ImagenSeleccionada();
    puntos_ =
        imagen ? ValorO(PuntosDeImagen(db_, imagen->nombre), {}) : std::vector<PuntoGuardado>{};
    MostrarPuntos(*listaPuntos_, puntos_, kColumnasPuntos);
    // Another image's run starts anew, on its first point.
    listaPuntos_->FijarFila(1);
}

// An empty name tells the view that there is no image. `ahora` is handed on as it is.
void CImportar::MostrarVista(bool ahora) {
    const auto* imagen = ImagenSeleccionada();
    vista_->Mostrar(imagen ? imagen->nombre : std::string(), dirVistas_, PuntoSeleccionado(),
                    ahora);
}

// The run is the selection however it was made: dragged, Shift+clicked or
// extended with the keyboard.
void CImportar::accept() {
    const auto [primera, ultima] = listaPuntos_->Rango();
    // Row 0 means that no point is selected: nothing is inserted and the dialog stays open.
    if (primera == 0) return;
    const bool reales = valoresReales_->isChecked();
    std::vector<FilaPunto> elegidos;
    for (int fila = primera; fila <= ultima; ++fila) {
        // Both ends of the run are included. With rows 3 to 5 selected and real values ticked,
        // three points numbered "3", "4" and "5" are taken, with their distances from column 4;
        // unticked, the distances come from column 3. The values are the texts shown in the list,
        // not the numbers in puntos_.
        const int distancia = reales ? kColPuntoDistanciaReal : kColPuntoDistancia;
        elegidos.push_back({QString::number(fila).toStdString(),
                            listaPuntos_->Texto(fila, kColPuntoCurvatura).toStdString(),
                            listaPuntos_->Texto(fila, kColPuntoSigno).toStdString(),
                            listaPuntos_->Texto(fila, distancia).toStdString()});
    }
    InsertarPuntos(destino_, elegidos);
    // Set both ways: importing without real values also clears a tick that was there before.
    comoPatron_.setChecked(reales);
    QDialog::accept();
}

// Points into imagenes_, so use it only until the next LlenarImagenes. Callers take null as no
// current image.
const FilaImagen* CImportar::ImagenSeleccionada() const {
    return FilaDe(imagenes_, listaImagenes_->Fila());
}

std::optional<Pixel> CImportar::PuntoSeleccionado() const {
    return PixelDe(puntos_, listaPuntos_->Fila());
}
