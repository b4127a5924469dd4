#pragma once
// An image is known by the full path of its file; its view bitmaps are named
// after the file name.

#include <string>

#include "analysis/RutaFichero.h"

// Removes the image's view bitmaps, "v2.bmp" .. "v5.bmp" after the file name
// without its last four characters, in dirVistas. Only the views Trazalia
// wrote are removed (analysis/VistasAnalisis.h, kMarcaVista): a user's own
// file of that name, a symlink and what it points to stay, and nothing is
// removed through a dirVistas that is itself a symlink. A file that cannot be
// removed (missing, locked) is skipped.
void EliminarVistas(const std::string& dirVistas, const std::string& fichero);
