#pragma once
// A file is known by its full path: folder, separator, file name. The analysis names
// its views after the file name; the collection and the results list show both parts.

#include <string>

// The folder: everything before the last '/' (empty when there is none).
std::string CarpetaDe(const std::string& ruta);
// The file name: everything after the last '/'.
std::string FicheroDe(const std::string& ruta);
