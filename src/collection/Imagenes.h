#pragma once
// The stored images of the collection: the browser's queries, the duplicate
// check of registration and the removal of one image.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "settings/FalloOperacion.h"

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

// The images of a group, ordered by name (none for a group that does not
// exist); or the query's failure explained (CausaFallo::BaseDeDatos,
// db/FalloConexion.h FalloExplicado), as for the lookups below.
std::variant<std::vector<FilaImagen>, FalloOperacion> ImagenesDeGrupo(ODatabase& db,
                                                                      const std::string& grupo);

// The points of an image (its full path), ordered by Orden.
std::variant<std::vector<PuntoGuardado>, FalloOperacion> PuntosDeImagen(ODatabase& db,
                                                                        const std::string& ruta);

// Pixel position of the image's point of order `orden`, for the marker on
// the contour view; nullopt when there is no such point or it cannot be read.
std::optional<Pixel> PixelDePunto(ODatabase& db, const std::string& ruta, int orden);

// The group the image (its full path) is registered in; "No existe esa imagen
// en la base de datos." (CausaFallo::Rechazada) when none.
std::variant<std::string, FalloOperacion> GrupoDeImagen(ODatabase& db, const std::string& ruta);

// True when an image with this full path is registered in any group.
std::variant<bool, FalloOperacion> ExisteImagen(ODatabase& db, const std::string& ruta);
// ExisteImagen for each path, in order, in a statement for up to 256 paths.
// A path whose check failed counts as not registered, as with ExisteImagen.
std::vector<bool> ExistenImagenes(ODatabase& db, const std::vector<std::string>& rutas);

// Deletes the image's points and row in one transaction, then its view
// bitmaps under dirVistas (those whose removal fails are skipped). nullopt
// when deleted; otherwise why not, and nothing was deleted: "No existe esa
// imagen en la base de datos." (CausaFallo::Rechazada), or "no se ha podido
// eliminar la imagen" with the database's failure explained
// (CausaFallo::BaseDeDatos, stop icon).
std::optional<FalloOperacion> EliminarImagen(ODatabase& db, const std::string& dirVistas,
                                             const std::string& ruta);
