#pragma once
// The database half of a registration: the Imagen row and one Punto row per
// characteristic point, all or nothing, for one image or for a lot of them.

#include <string>
#include <vector>

#include "collection/AnalisisFichero.h"

class ODatabase;

enum class EstadoEscritura { Escrita, Duplicada, Fallo };

struct ResultadoEscritura {
    EstadoEscritura estado = EstadoEscritura::Fallo;
    std::string error;  // the database's text when estado is Fallo
};

// Writes the rows of the analysed image `ruta` into `grupo` in one
// transaction: the Imagen row (point count, contour length, penalty 0), then
// Punto rows numbered M + 1, M + 2, ... in Orden order, M being the largest
// IdPunto stored. When another writer took the same numbers first (IdPunto is
// unique), the attempt is rolled back and made again with the new maximum.
// Any other failure leaves nothing written. A path registered meanwhile by
// another writer gives Duplicada, also with nothing written.
// REQUIRES: d.codigo == 0.
ResultadoEscritura EscribirImagen(ODatabase& db, const std::string& ruta, const std::string& grupo,
                                  const DescripcionImagen& d);

struct ImagenAnalizada {
    std::string ruta;
    const DescripcionImagen* descripcion = nullptr;  // REQUIRES: codigo == 0
};

// EscribirImagen for many images in one transaction, the rows going in
// multi-row statements: all of them or none. Their points are numbered one
// after another in the order given. Duplicada when one of the paths is
// registered already (or twice in the lot); the caller can then write the
// images one by one to tell which.
ResultadoEscritura EscribirImagenes(ODatabase& db, const std::string& grupo,
                                    const std::vector<ImagenAnalizada>& imagenes);

// The image's rows written anew from a new analysis, in one transaction: its
// old Imagen and Punto rows go and the new ones come, numbered as
// EscribirImagen numbers them; on any failure the old rows stay as they were.
// REQUIRES: d.codigo == 0.
ResultadoEscritura ReemplazarImagen(ODatabase& db, const std::string& ruta,
                                    const std::string& grupo, const DescripcionImagen& d);
