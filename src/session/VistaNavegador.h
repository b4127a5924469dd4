#pragma once
// What the view pane of the collection browser shows: the registered picture
// or one of its view bitmaps, and the mark of the selected point on the
// contour view. How it is fitted or zoomed into the pane is the front end's.

#include <optional>
#include <string>

#include "analysis/CImagen.h"
#include "collection/Imagenes.h"

// The pane's smallest size, the original's fixed one.
inline constexpr int kAnchoPanelVista = 200;
inline constexpr int kAltoPanelVista = 152;

// The view selector's buttons, in their order.
enum class EleccionVista { Normal, Contraste, Umbralizada, Contorno, Grafica };

// The file to show for the image with this full path: the file itself, or
// its view bitmap "v2.bmp" .. "v5.bmp" in dirVistas. Empty when no image is
// selected (ruta empty).
std::string FicheroDeVista(const std::string& ruta, const std::string& dirVistas,
                           EleccionVista eleccion);

// Sets to the image's highest pixel value the outline of a 5 x 5 square
// without its corners around (x, y), in the bitmap's own rows; pixels that
// fall outside the image are skipped.
void MarcarPunto(CImagen& imagen, Pixel punto);

// Reads the file of FicheroDeVista: empty when it is missing or no readable
// picture. `marca`, when given, is marked on the contour view. "Normal" reads the registered file
// through formatos/CargaImagen.h (LeerImagen): a picture of another format
// shows as the grey picture its analysis started from.
CImagen CargarVista(const std::string& ruta, const std::string& dirVistas, EleccionVista eleccion,
                    std::optional<Pixel> marca);
