/*
 * Builds and fills the image and point lists of the collection browsers. Row 0 of a list is the
 * header, so the first record of a vector stands in row 1: the fill loops start there, and PixelDe
 * goes back from row to record through FilaDe. Each fill resets the list first, so no earlier rows
 * stay.
 */
#include "app/common/ListasNavegador.h"

#include <QLabel>
#include <QVBoxLayout>

#include "analysis/RutaFichero.h"
#include "app/common/CRejilla.h"
#include "app/common/Texto.h"

namespace {

constexpr Columna kColumnasImagenes[] = {
    {"Imagen", 1500}, {"En la carpeta...", 2600}, {"Nº Puntos", 850}, {"Longitud", 700}};

}  // namespace

CRejilla* ListaNavegador(const QString& titulo, const char* nombre) {
    // No parent yet: the caller has to place `marco`, reached as the list's parentWidget(), in a
    // layout that will own it.
    auto* marco = new QWidget;
    auto* etiqueta = new QLabel(titulo);
    auto* lista = new CRejilla;
    lista->setObjectName(nombre);
    etiqueta->setBuddy(lista);
    auto* capa = new QVBoxLayout(marco);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(2);
    capa->addWidget(etiqueta);
    capa->addWidget(lista, 1);
    return lista;
}

void PrepararListaImagenes(CRejilla& lista) {
    lista.ElidirEnMedio();
    lista.AjustarAlContenido(0);
    lista.EstirarColumna(1);
}

void MostrarImagenes(CRejilla& lista, const std::vector<FilaImagen>& imagenes) {
    // Three images need four rows, the header included.
    ReiniciarLista(lista, kColumnasImagenes, static_cast<int>(imagenes.size()) + 1);
    lista.FijarAlineacion(0, CRejilla::Alineacion::Izquierda);
    int fila = 1;
    for (const auto& imagen : imagenes) {
        lista.FijarTexto(fila, 0, Texto(FicheroDe(imagen.nombre)));
        lista.FijarTexto(fila, 1, Texto(CarpetaDe(imagen.nombre)));
        lista.FijarTexto(fila, 2, QString::number(imagen.numPuntos));
        lista.FijarTexto(fila, 3, QString::number(imagen.longitud));
        lista.FijarConsejo(fila, Texto(imagen.nombre));
        ++fila;
    }
}

void MostrarPuntos(CRejilla& lista, const std::vector<PuntoGuardado>& puntos,
                   std::span<const Columna> columnas) {
    // `columnas` needs five entries, because the loop writes columns 0 to 4.
    ReiniciarLista(lista, columnas, static_cast<int>(puntos.size()) + 1);
    lista.RepartirAncho();
    int fila = 1;
    for (const auto& punto : puntos) {
        lista.FijarTexto(fila, 0, QString::number(punto.orden));
        lista.FijarTexto(fila, 1, QString::number(punto.curvatura));
        // A stored sign of 0 is shown as "+", other values as "-".
        lista.FijarTexto(fila, 2, punto.signo == 0 ? "+" : "-");
        lista.FijarTexto(fila, 3, QString::number(punto.distancia));
        lista.FijarTexto(fila, 4, QString::number(punto.distanciaReal));
        ++fila;
    }
}

std::optional<Pixel> PixelDe(const std::vector<PuntoGuardado>& puntos, int fila) {
    // The header row, or a row past the points, gives no pixel.
    const auto* punto = FilaDe(puntos, fila);
    if (!punto) return std::nullopt;
    return Pixel{punto->pixelx, punto->pixely};
}
