#pragma once
// The stored images of the collection: the browser's queries, the duplicate
// check of registration and the removal of one image.

#include <optional>
#include <string>
#include <vector>

class ODatabase;

// One row of a group's image list.
struct FilaImagen {
    std::string nombre;  // the full path
    int numPuntos = 0;
    int longitud = 0;
};

// One stored characteristic point (a Punto row).
struct PuntoGuardado {
    int idPunto = 0;
    int signo = 0;
    int distanciaReal = 0;
    int distancia = 0;
    int curvatura = 0;
    int orden = 0;
    int pixelx = 0;
    int pixely = 0;

    friend bool operator==(const PuntoGuardado&, const PuntoGuardado&) = default;
};

struct Pixel {
    int x = 0;
    int y = 0;
};

// The images of a group, ordered by name. A failed query gives an empty list
// with its failure on the connection (db.ErrorNumber() is not 0), as do the
// lookups below.
std::vector<FilaImagen> ImagenesDeGrupo(ODatabase& db, const std::string& grupo);

// The points of an image (its full path), ordered by Orden.
std::vector<PuntoGuardado> PuntosDeImagen(ODatabase& db, const std::string& ruta);

// Pixel position of the image's point of order `orden`, for the marker on
// the contour view; nullopt when there is no such point.
std::optional<Pixel> PixelDePunto(ODatabase& db, const std::string& ruta, int orden);

// The group the image (its full path) is registered in; nullopt when none.
std::optional<std::string> GrupoDeImagen(ODatabase& db, const std::string& ruta);

// True when an image with this full path is registered in any group.
bool ExisteImagen(ODatabase& db, const std::string& ruta);
// ExisteImagen for each path, in order, in a statement for up to 256 paths.
// A path whose check failed counts as not registered, as with ExisteImagen.
std::vector<bool> ExistenImagenes(ODatabase& db, const std::vector<std::string>& rutas);

enum class EstadoBorrado { Borrada, Inexistente, Fallo };

// Deletes the image's points and row in one transaction, then its view
// bitmaps under dirVistas (those whose removal fails are skipped).
EstadoBorrado EliminarImagen(ODatabase& db, const std::string& dirVistas, const std::string& ruta);
