#pragma once
// Screenshots of the search dialogs for the documentation and for review
// (see CCapturas.h): each search dialog before a search, during one
// (progress visible), after it with its results as a list and as
// thumbnails, and the import dialog with a run of points selected.

#include <QString>
#include <functional>

class QWidget;

// Saves one window as a PNG file; false when it could not.
using GuardarCaptura = std::function<bool(QWidget* ventana, const QString& fichero)>;

// Opens "Búsqueda de imágenes" through `ventana`'s command, loads `ejemplo`
// through the file picker, searches and saves "busqueda_imagen.png",
// "busqueda_imagen_buscando.png", "busqueda_imagen_resultados.png" and
// "busqueda_imagen_miniaturas.png".
// Returns once the dialog has closed.
void CapturarBusquedaImagen(QWidget& ventana, const QString& ejemplo, GuardarCaptura guardar);

// Opens "Búsqueda por datos", imports all the points of the first image
// (saving "importar.png" with the run selected), searches and saves
// "busqueda_datos.png", "busqueda_datos_buscando.png",
// "busqueda_datos_resultados.png" and "busqueda_datos_miniaturas.png". Returns once the dialog has
// closed.
void CapturarBusquedaDatos(QWidget& ventana, GuardarCaptura guardar);
