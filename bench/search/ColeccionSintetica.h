#pragma once
// Synthetic collections for the search benchmarks, written straight to the
// database: images in families whose members differ as analysed silhouettes
// of one shape do (curvatures and distances a little apart, a point more or
// less, the contour starting elsewhere), so that a search has relatives to
// find and many images within the point margins of a typical query.

#include <string>
#include <vector>

#include "session/PuntosBusqueda.h"

class ODatabase;

struct ParametrosColeccion {
    int imagenes = 1000;
    int grupos = 10;
    int miembrosPorFamilia = 20;
    unsigned semilla = 2026;
};

// Writes the groups, images and points into an empty collection, in one
// transaction. Returns 0 or the database's error number.
int GenerarColeccion(ODatabase& db, const ParametrosColeccion& parametros);

// A typical query of 12 points: a relative of the first family of 12 points
// of the collection, as a search by data types it; with distanciaReal the
// distances are in contour samples, as a pattern search takes them.
std::vector<FilaPunto> ModeloTipico(const ParametrosColeccion& parametros, bool distanciaReal);
