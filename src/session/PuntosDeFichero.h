#pragma once
// The points of a picture file for the search by data: a picture dropped on
// that dialog describes its shape in the point grid, as its stored points
// would after "&Importar".

#include <optional>
#include <string>
#include <vector>

#include "session/PuntosBusqueda.h"
#include "settings/Mensaje.h"

class COpciones;
class ODatabase;

struct PuntosDeFichero {
    std::vector<FilaPunto> filas;  // numbered 1 to n, in contour order
    std::optional<Mensaje> fallo;  // why there are none: the analysis's or the database's
};

// Analyses the file at `fichero` as a registration into `grupo` would (its
// sigma and analysis settings; with `todos` or no group, the default sigma and
// the session's settings), writing no view. The distance is in contour
// samples when `reales` (what a pattern search takes), else in percent of the
// contour.
PuntosDeFichero LeerPuntosDeFichero(ODatabase& db, const std::string& fichero,
                                    const std::string& grupo, bool todos, const COpciones& sesion,
                                    bool reales);
