#pragma once
// Large collections with the point statistics of real analyses: a few hundred
// drawn sample silhouettes (six families, members differing in proportions,
// rotation and scale) are analysed once and their rows multiplied under new
// names, written by the registration's bulk path.

#include <functional>
#include <string>
#include <vector>

#include "collection/AnalisisFichero.h"

class ODatabase;

struct FormaAnalizada {
    std::string nombre;  // the sample's file name, "estrella_03.bmp"
    DescripcionImagen descripcion;
};

// Draws samples 0 .. formas - 1 into `carpeta` (which must exist) and analyses
// them at sigma 2 with the default options and no views. Samples the analysis
// refuses are left out.
std::vector<FormaAnalizada> AnalizarFormas(int formas, const std::string& carpeta);

// The name of image i: its group folder, its shape's name and its number,
// "/coleccion/Grupo03/estrella_03-000123.bmp".
std::string NombreCopia(const FormaAnalizada& forma, int grupo, int i);

// Image i of the collection is shape i mod formas.size(), in group i mod
// grupos ("Grupo00", ..., sigma 2, created here). Writes images 0 ..
// imagenes - 1 into an empty collection, a lot per transaction, calling
// avance(hechas) after each. Returns "" or the database's error.
std::string MultiplicarFormas(ODatabase& db, const std::vector<FormaAnalizada>& formas,
                              int imagenes, int grupos, const std::function<void(int)>& avance);
