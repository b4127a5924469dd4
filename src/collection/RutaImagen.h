#pragma once
// An image is known by the full path of its file; its view bitmaps are named
// after the file name.

#include <string>

#include "analysis/RutaFichero.h"

// Removes the image's view bitmaps, "v2.bmp" .. "v5.bmp" after the file name
// without its last four characters, in dirVistas. Only regular files are
// removed: a symlink of that name is left, and so is what it points to. A file
// that cannot be removed (missing, locked) is skipped.
void EliminarVistas(const std::string& dirVistas, const std::string& fichero);
