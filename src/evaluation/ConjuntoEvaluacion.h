#pragma once
// The labelled images of an evaluation: a folder with one subfolder per class,
// whose picture files (formatos/ExtensionesImagen.h) are the class's members.

#include <string>
#include <variant>
#include <vector>

#include "settings/Mensaje.h"

struct ConjuntoEvaluacion {
    std::vector<std::string> clases;    // the subfolders' names, sorted
    std::vector<std::string> ficheros;  // full paths, class by class, by name within each
    std::vector<int> claseDe;           // each file's class, an index into clases

    int TamanoClase(int clase) const;
};

// Reads the folder. A subfolder without picture files is no class, and files
// directly in the folder are no member of any. Returns why not (stop icon)
// when the folder does not exist or is no folder, when it holds no class, or
// when a class has a single image: with no relative to find, its query would
// measure nothing.
std::variant<ConjuntoEvaluacion, Mensaje> LeerConjuntoEvaluacion(const std::string& carpeta);
