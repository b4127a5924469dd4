#pragma once
// An image is known by the full path of its file: folder, separator, file
// name. These pieces name its list columns and its view bitmaps.

#include <string>

// The folder: everything before the last '/' (empty when there is none).
std::string CarpetaDe(const std::string& ruta);
// The file name: everything after the last '/'.
std::string FicheroDe(const std::string& ruta);
// The file name without its last four characters (".bmp"), whatever the
// extension's length; empty for a name of four characters or fewer.
std::string NombreBase(const std::string& fichero);
// dirVistas + "/" + base name: the prefix of the image's view bitmaps.
std::string BaseVistas(const std::string& dirVistas, const std::string& fichero);
// Removes base + "v2.bmp" .. base + "v5.bmp"; a file that cannot be removed
// (missing, locked) is skipped.
void EliminarVistas(const std::string& base);
