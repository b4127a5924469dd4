#pragma once
// The files a bulk registration works on, from the paths the user gave.

#include <string>
#include <vector>

// Each path becomes a full path (absolute, "." and ".." resolved by text). A
// folder gives its picture files (every extension of formatos/ExtensionesImagen.h,
// in any letter case), sorted by name, and with
// `recursivo` those of its subfolders too; anything else is taken as a file,
// so a missing one is reported by the registration like any load failure.
// A path given twice is kept once, at its first place.
std::vector<std::string> FicherosImagen(const std::vector<std::string>& rutas, bool recursivo);

// The full path the collection knows a file by.
std::string RutaCompleta(const std::string& ruta);
