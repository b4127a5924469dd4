#pragma once
// Opening a file the user named, for reading, when it is a regular file.

#include <cstdio>
#include <string>

// The file at `ruta` opened for binary reading, or nullptr when it cannot be opened or
// is no regular file (a folder, a FIFO, a device, a socket). A FIFO or a device is
// refused at once: the open does not wait for a writer and nothing is read from it.
// The caller closes the file with std::fclose.
std::FILE* AbrirFicheroNormal(const std::string& ruta);
