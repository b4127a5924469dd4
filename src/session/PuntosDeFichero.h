#pragma once
// The points of a picture file for the search by data: a picture dropped on
// that dialog describes its shape in the point grid, as its stored points
// would after "&Importar".

#include <string>
#include <variant>
#include <vector>

#include "session/PuntosBusqueda.h"
#include "settings/FalloOperacion.h"

class COpciones;
class ODatabase;

// Analyses the file at `fichero` as a registration into `grupo` would (its
// sigma and analysis settings; with `todos` or no group, the default sigma and
// the session's settings), writing no view. The distance is in contour
// samples when `reales` (what a pattern search takes), else in percent of the
// contour. The rows are numbered 1 to n, in contour order. Otherwise why there
// are none: the file's analysis refused it (CausaFallo::Analisis), or the
// group could not be read ("no se han podido leer el sigma y los ajustes del
// grupo" with the database's failure, CausaFallo::BaseDeDatos).
std::variant<std::vector<FilaPunto>, FalloOperacion> LeerPuntosDeFichero(
    ODatabase& db, const std::string& fichero, const std::string& grupo, bool todos,
    const COpciones& sesion, bool reales);
