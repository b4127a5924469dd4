#pragma once
// The check of `bd comprobar`: the database engine's own integrity check,
// where the backend has one, and every rule a search relies on:
//   - the six tables with their columns in order, FAM's margins, and no
//     trigger of anyone else's on them;
//   - each image's NumPuntos equals its rows in Punto, whose Orden run from
//     1 to NumPuntos without repeats; IdPunto is unique; no point belongs to
//     an image that does not exist, and no image to a group that does not;
//   - Curvatura and Distancia from 0 to 100, Signo 0 or 1, Distancia_Real
//     not negative, every one a number;
//   - no group or image whose name is empty or blank; every sigma a number
//     greater than 0;
//   - no temporary group of an evaluation that died, and, while no search
//     runs, nothing left in the working tables (PuntoCons, PuntoM, the
//     penalties in Imagen).
// The repair fixes what can be fixed without losing anything of the user's.

#include <optional>
#include <string>
#include <vector>

#include "settings/FalloOperacion.h"

class CDialecto;
class ODatabase;

struct ComprobacionColeccion {
    // One Spanish sentence per problem found, in the order checked.
    std::vector<std::string> problemas;
    // Lines that are no problem but tell what was not checked and why.
    std::vector<std::string> notas;
    // Set when a statement failed: the check stopped there. Its text is
    // "No se pudo terminar la comprobación." and the connection's failure
    // explained.
    std::optional<FalloOperacion> fallo;
};

// Runs every check on db, reading only.
ComprobacionColeccion ComprobarColeccion(ODatabase& db);

struct ReparacionColeccion {
    // One Spanish sentence per repair done.
    std::vector<std::string> hechas;
    // Set when a statement failed ("No se pudo terminar la reparación." and
    // the connection's failure explained); the repairs before it stay done.
    std::optional<FalloOperacion> fallo;
};

// Rebuilds the indexes of the six tables, deletes the temporary groups of
// evaluations that died (with their images), and, while no search runs,
// empties PuntoCons and PuntoM and puts every penalty back to 0; then writes
// every image's packed points anew from Punto. Nothing a user registered is
// touched.
ReparacionColeccion RepararColeccion(ODatabase& db);

// The one line that ends the report: how many problems, or none (saying so
// when the engine has no integrity check of its own).
std::string ResumenComprobacion(const ComprobacionColeccion& comprobacion,
                                const CDialecto& dialecto);
