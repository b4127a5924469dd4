#pragma once
// An image is known by the full path of its file: folder, separator, file
// name. These pieces name its list columns and its view bitmaps.

#include <string>

// The folder: everything before the last '/' (empty when there is none).
std::string CarpetaDe(const std::string& ruta);
// The file name: everything after the last '/'.
std::string FicheroDe(const std::string& ruta);
// Removes the image's view bitmaps, "v2.bmp" .. "v5.bmp" after the file name
// without its last four characters, in dirVistas; a file that cannot be
// removed (missing, locked) is skipped.
void EliminarVistas(const std::string& dirVistas, const std::string& fichero);
