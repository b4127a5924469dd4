#pragma once
// What the two collection browsers (the maintenance dialog and the import)
// share: the labelled lists, the image list and the point list as they fill
// them, and the rows' records behind the lists' rows.

#include <QString>
#include <optional>
#include <span>
#include <vector>

#include "app/common/ColumnasLista.h"
#include "collection/Imagenes.h"

class CRejilla;

// A list under its label (the list's buddy, for its mnemonic), in a widget of
// their own: the list's parentWidget(), for the dialog's layout.
CRejilla* ListaNavegador(const QString& titulo, const char* nombre);

// The image list's columns: "Imagen", "En la carpeta...", "Nº Puntos",
// "Longitud"; the names are shown whole, the folder takes the room left and
// long paths lose their middle.
void PrepararListaImagenes(CRejilla& lista);
// One row per image, no empty row after them; each row's tool tip is the
// image's full path.
void MostrarImagenes(CRejilla& lista, const std::vector<FilaImagen>& imagenes);
// One row per point with these columns: Orden, Curvatura, Signo ("+" / "-"),
// Distancia, Distancia_Real.
void MostrarPuntos(CRejilla& lista, const std::vector<PuntoGuardado>& puntos,
                   std::span<const Columna> columnas);

// The record of list row `fila` (1 for the first), nullptr past the rows.
template <typename T>
const T* FilaDe(const std::vector<T>& filas, int fila) {
    return fila >= 1 && fila <= static_cast<int>(filas.size()) ? &filas[fila - 1] : nullptr;
}

// The pixel of the point of list row `fila`.
std::optional<Pixel> PixelDe(const std::vector<PuntoGuardado>& puntos, int fila);
