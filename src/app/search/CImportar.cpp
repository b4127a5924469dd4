#include "app/search/CImportar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "analysis/RutaFichero.h"
#include "app/CFrenteDialogos.h"
#include "app/common/CCajaVista.h"
#include "app/common/CRejilla.h"
#include "app/common/CrearBoton.h"
#include "app/common/LlenarGrupos.h"
#include "app/search/RejillaPuntos.h"

namespace {

struct Columna {
    const char* cabecera;
    int twips;
};

constexpr Columna kColumnasImagenes[] = {
    {"Imagen", 1500}, {"En la carpeta...", 2600}, {"Nº Puntos", 850}, {"Longitud", 700}};
constexpr Columna kColumnasPuntos[] = {
    {"Orden", 600}, {"Curvatura", 900}, {"Signo", 600}, {"Distancia", 890}, {"Dist. Real", 890}};
constexpr int kColPuntoCurvatura = 1;
constexpr int kColPuntoSigno = 2;
constexpr int kColPuntoDistancia = 3;
constexpr int kColPuntoDistanciaReal = 4;

// The browser's geometry: lists on the left, the view pane on the right.
constexpr QSize kTamano(768, 452);
constexpr int kMargen = 10;
constexpr int kAnchoIzquierda = 406;
constexpr int kXDerecha = 424;
constexpr int kAltoVista = 210;
constexpr int kFinListas = 404;

template <std::size_t N>
void ReiniciarLista(CRejilla& lista, const Columna (&columnas)[N], int filas) {
    lista.FijarRedibujo(false);
    lista.Limpiar();
    // Columns first: a current row needs a cell to stand on.
    lista.FijarColumnas(static_cast<int>(N));
    lista.FijarFilas(filas);
    for (int c = 0; c < static_cast<int>(N); ++c) {
        lista.FijarAnchoColumna(c, columnas[c].twips);
        lista.FijarTexto(0, c, columnas[c].cabecera);
    }
    lista.FijarRedibujo(true);
}

QString Texto(const std::string& texto) { return QString::fromStdString(texto); }

CRejilla* Lista(const QString& titulo, const char* nombre, QWidget* padre, const QRect& lugar) {
    auto* etiqueta = new QLabel(titulo, padre);
    etiqueta->move(lugar.topLeft());
    auto* lista = new CRejilla(padre);
    lista->setObjectName(nombre);
    const int arriba = lugar.y() + etiqueta->sizeHint().height() + 2;
    lista->setGeometry(lugar.x(), arriba, lugar.width(), lugar.bottom() - arriba);
    etiqueta->setBuddy(lista);
    return lista;
}

}  // namespace

CImportar::CImportar(ODatabase& db, std::string dirVistas, CFrenteDialogos& frente,
                     CRejilla& destino, QCheckBox& comoPatron, QWidget* padre)
    : QDialog(padre),
      db_(db),
      dirVistas_(std::move(dirVistas)),
      frente_(frente),
      destino_(destino),
      comoPatron_(comoPatron) {
    setObjectName("importar");
    setWindowTitle("Importar");
    setFixedSize(kTamano);
    CrearListas();
    vista_ = new CCajaVista("Vista Imagen", {10, 26}, "cuadroVista", this);
    vista_->setGeometry(kXDerecha, 6, kTamano.width() - kXDerecha - kMargen, kAltoVista);
    CrearBotones();
    Conectar();

    LlenarGrupos(*grupos_, db_);
    LlenarImagenes();
    LlenarPuntos();
    MostrarVista(false);
    listaImagenes_->setFocus();
}

void CImportar::CrearListas() {
    grupos_ = new QComboBox(this);
    grupos_->setObjectName("grupo");
    auto* etiqueta = new QLabel("Nombre Grupo de Imágenes: ", this);
    etiqueta->move(kMargen, 14);
    etiqueta->setBuddy(grupos_);
    const int x = kMargen + etiqueta->sizeHint().width() + 4;
    grupos_->setGeometry(x, 10, kMargen + kAnchoIzquierda - x, 26);
    listaImagenes_ =
        Lista("Imágenes:", "listaImagenes", this, {kMargen, 46, kAnchoIzquierda, kFinListas - 46});
    listaPuntos_ = Lista("Puntos:", "listaPuntos", this,
                         {kXDerecha, 6 + kAltoVista + 4, kTamano.width() - kXDerecha - kMargen,
                          kFinListas - 6 - kAltoVista - 4});
    listaPuntos_->PermitirRango(true);
}

void CImportar::CrearBotones() {
    valoresReales_ = new QCheckBox("Importar valores reales", this);
    valoresReales_->setObjectName("valoresReales");
    valoresReales_->move(kMargen, kFinListas + 16);
    auto* aceptar = CrearBoton("&Aceptar", "aceptar", this);
    auto* cancelar = CrearBoton("&Cancelar", "cancelar", this);
    auto* ayuda = CrearBoton("A&yuda", "ayuda", this);
    aceptar->setDefault(true);
    const int y = kFinListas + 12;
    int x = kTamano.width() - kMargen - 3 * 96 - 2 * 8;
    for (auto* boton : {aceptar, cancelar, ayuda}) {
        boton->setGeometry(x, y, 96, 28);
        x += 104;
    }
    connect(aceptar, &QPushButton::clicked, this, &CImportar::accept);
    connect(cancelar, &QPushButton::clicked, this, &CImportar::reject);
    connect(ayuda, &QPushButton::clicked, this, [this] { frente_.MostrarAyuda("importar.htm"); });
}

// Points before the view, so that the marker belongs to the image shown.
void CImportar::Conectar() {
    connect(grupos_, &QComboBox::currentIndexChanged, this, [this] {
        LlenarImagenes();
        LlenarPuntos();
        MostrarVista(false);
    });
    connect(listaImagenes_, &CRejilla::SeleccionCambiada, this, [this] {
        LlenarPuntos();
        MostrarVista(false);
    });
    connect(listaPuntos_, &CRejilla::BotonPulsado, this, [this] {
        MostrarVista(false);
        primeraFila_ = listaPuntos_->Fila();
    });
    connect(listaPuntos_, &CRejilla::BotonSoltado, this,
            [this] { ultimaFila_ = listaPuntos_->Fila(); });
    connect(vista_, &CCajaVista::Cambiada, this, &CImportar::MostrarVista);
}

// As in the collection browser, the list ends with one empty row.
void CImportar::LlenarImagenes() {
    const std::string grupo = grupos_->currentText().toStdString();
    imagenes_ = grupo.empty() ? std::vector<FilaImagen>{} : ImagenesDeGrupo(db_, grupo);
    ReiniciarLista(*listaImagenes_, kColumnasImagenes, static_cast<int>(imagenes_.size()) + 2);
    listaImagenes_->FijarAlineacion(0, CRejilla::Alineacion::Izquierda);
    int fila = 1;
    for (const auto& imagen : imagenes_) {
        listaImagenes_->FijarTexto(fila, 0, Texto(FicheroDe(imagen.nombre)));
        listaImagenes_->FijarTexto(fila, 1, Texto(CarpetaDe(imagen.nombre)));
        listaImagenes_->FijarTexto(fila, 2, QString::number(imagen.numPuntos));
        listaImagenes_->FijarTexto(fila, 3, QString::number(imagen.longitud));
        ++fila;
    }
}

// Header and points only: every row of this list can be imported.
void CImportar::LlenarPuntos() {
    const auto* imagen = ImagenSeleccionada();
    puntos_ = imagen ? PuntosDeImagen(db_, imagen->nombre) : std::vector<PuntoGuardado>{};
    ReiniciarLista(*listaPuntos_, kColumnasPuntos, static_cast<int>(puntos_.size()) + 1);
    int fila = 1;
    for (const auto& punto : puntos_) {
        listaPuntos_->FijarTexto(fila, 0, QString::number(punto.orden));
        listaPuntos_->FijarTexto(fila, kColPuntoCurvatura, QString::number(punto.curvatura));
        listaPuntos_->FijarTexto(fila, kColPuntoSigno, punto.signo == 0 ? "+" : "-");
        listaPuntos_->FijarTexto(fila, kColPuntoDistancia, QString::number(punto.distancia));
        listaPuntos_->FijarTexto(fila, kColPuntoDistanciaReal,
                                 QString::number(punto.distanciaReal));
        ++fila;
    }
}

void CImportar::MostrarVista(bool ahora) {
    const auto* imagen = ImagenSeleccionada();
    vista_->Mostrar(imagen ? imagen->nombre : std::string(), dirVistas_, PuntoSeleccionado(),
                    ahora);
}

// Rows chosen on another image than the one shown now are kept within the
// points it has, so that no empty row is ever imported.
void CImportar::accept() {
    const int filas = listaPuntos_->Filas() - 1;
    if (listaPuntos_->Fila() == 0 || filas == 0) return;
    const int primera = std::clamp(std::min(primeraFila_, ultimaFila_), 1, filas);
    const int ultima = std::clamp(std::max(primeraFila_, ultimaFila_), 1, filas);
    const bool reales = valoresReales_->isChecked();
    std::vector<FilaPunto> elegidos;
    for (int fila = primera; fila <= ultima; ++fila) {
        const int distancia = reales ? kColPuntoDistanciaReal : kColPuntoDistancia;
        elegidos.push_back({QString::number(fila).toStdString(),
                            listaPuntos_->Texto(fila, kColPuntoCurvatura).toStdString(),
                            listaPuntos_->Texto(fila, kColPuntoSigno).toStdString(),
                            listaPuntos_->Texto(fila, distancia).toStdString()});
    }
    InsertarPuntos(destino_, elegidos);
    comoPatron_.setChecked(reales);
    QDialog::accept();
}

const FilaImagen* CImportar::ImagenSeleccionada() const {
    const int fila = listaImagenes_->Fila();
    return fila >= 1 && fila <= static_cast<int>(imagenes_.size()) ? &imagenes_[fila - 1] : nullptr;
}

std::optional<Pixel> CImportar::PuntoSeleccionado() const {
    const int fila = listaPuntos_->Fila();
    if (fila < 1 || fila > static_cast<int>(puntos_.size())) return std::nullopt;
    return Pixel{puntos_[fila - 1].pixelx, puntos_[fila - 1].pixely};
}
