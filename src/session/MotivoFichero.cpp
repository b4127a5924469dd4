/*
 * Asks the system about a path and puts the first obstacle into words: the path cannot be reached,
 * it is a folder, or it may not be read.
 */
#include "session/MotivoFichero.h"

#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::optional<std::string> MotivoFicheroIlegible(const std::string& ruta) {
    struct stat datos {};
    if (::stat(ruta.c_str(), &datos) != 0) {
        // ENOTDIR means that a part of the path used as a folder is not one, as in "a.bmp/b.bmp".
        if (errno == ENOENT || errno == ENOTDIR)
            return fmt::format("No existe el fichero «{}».", ruta);
        if (errno == EACCES)
            return fmt::format("No hay permiso para llegar al fichero «{}».", ruta);
        return fmt::format("No se puede leer el fichero «{}»: {}.", ruta, std::strerror(errno));
    }
    if (S_ISDIR(datos.st_mode)) return fmt::format("«{}» es una carpeta, no un fichero.", ruta);
    if (::access(ruta.c_str(), R_OK) != 0)
        return fmt::format("No hay permiso para leer el fichero «{}».", ruta);
    return std::nullopt;
}
