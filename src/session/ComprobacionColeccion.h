#pragma once
// The check of `bd comprobar`: the database engine's own integrity check,
// where the backend has one, and the rules every Trazalia collection keeps:
// each image's NumPuntos equals its rows in Punto, IdPunto is unique, no
// point belongs to an image that does not exist, no group or image has an
// empty name, and every group's sigma is positive.

#include <string>
#include <vector>

class CDialecto;
class ODatabase;

struct ComprobacionColeccion {
    // One Spanish sentence per problem found, in the order checked.
    std::vector<std::string> problemas;
    // False when a statement failed: the check stopped there, and the
    // failure is on the connection.
    bool terminada = true;
};

// Runs every check on db, reading only.
ComprobacionColeccion ComprobarColeccion(ODatabase& db);

// The one line that ends the report: how many problems, or none (saying so
// when the engine has no integrity check of its own).
std::string ResumenComprobacion(const ComprobacionColeccion& comprobacion,
                                const CDialecto& dialecto);
