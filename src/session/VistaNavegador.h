#pragma once
// What the view pane of the collection browser shows: the registered picture
// or one of its view bitmaps, the 200 x 152 window of it that the two scroll
// bars choose when it is larger than the pane, and the mark of the selected
// point on the contour view.

#include <optional>
#include <string>

#include "analysis/CImagen.h"
#include "collection/Imagenes.h"

inline constexpr int kAnchoPanelVista = 200;
inline constexpr int kAltoPanelVista = 152;
// Both scroll bars run from 0 to this position.
inline constexpr int kPosicionesBarra = 20;

// The view selector's buttons, in their order.
enum class EleccionVista { Normal, Contraste, Umbralizada, Contorno, Grafica };

// The file to show for the image with this full path: the file itself, or
// its view bitmap "v2.bmp" .. "v5.bmp" in dirVistas. Empty when no image is
// selected (ruta empty).
std::string FicheroDeVista(const std::string& ruta, const std::string& dirVistas,
                           EleccionVista eleccion);

// Which part of a picture the pane shows. A picture that fits is stretched to
// the whole pane and both bars are off. Otherwise the pane shows the window
// at column x and, counting rows from the bottom as the bitmap stores them,
// row y: horizontal position 0 is the left edge, vertical position 0 the top.
struct VentanaVista {
    int x = 0;
    int y = 0;
    bool barraHorizontal = false;
    bool barraVertical = false;
    bool mayorQuePanel = false;

    friend bool operator==(const VentanaVista&, const VentanaVista&) = default;
};

// REQUIRES: 0 <= posicionH, posicionV <= kPosicionesBarra.
VentanaVista CalcularVentana(int ancho, int alto, int posicionH, int posicionV);

// Sets to the image's highest pixel value the outline of a 5 x 5 square
// without its corners around (x, y), in the bitmap's own rows; pixels that
// fall outside the image are skipped.
void MarcarPunto(CImagen& imagen, Pixel punto);

struct VistaCargada {
    CImagen imagen;  // empty when the file is missing or no readable picture
    VentanaVista ventana;
};

// Reads the file of FicheroDeVista and places its window; `marca`, when
// given, is marked on the contour view. "Normal" reads the registered file
// through formatos/CargaImagen.h (LeerImagen): a picture of another format
// shows as the grey picture its analysis started from.
VistaCargada CargarVista(const std::string& ruta, const std::string& dirVistas,
                         EleccionVista eleccion, int posicionH, int posicionV,
                         std::optional<Pixel> marca);
