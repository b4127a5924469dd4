/*
 * Finds out why the views folder cannot take a file, testing existence, type, permission and free
 * space in that order, so the first cause found is the one reported.
 */
#include "collection/MotivoVistas.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

std::optional<std::string> MotivoVistas(const std::string& dirVistas) {
    // A view of a large picture takes a few megabytes.
    constexpr unsigned long long kEspacioMinimo = 4ull << 20;
    struct stat datos {};
    if (::stat(dirVistas.c_str(), &datos) != 0)
        return "No existe la carpeta de vistas «" + dirVistas + "».";
    if (!S_ISDIR(datos.st_mode)) return "«" + dirVistas + "» no es una carpeta.";
    // Creating a file in a folder needs search permission as well as write permission.
    if (::access(dirVistas.c_str(), W_OK | X_OK) != 0)
        return "No hay permiso para escribir en la carpeta de vistas «" + dirVistas + "».";
    struct statvfs disco {};
    if (::statvfs(dirVistas.c_str(), &disco) != 0) return std::nullopt;
    // The cast widens the product before multiplying. 1000 free blocks of 4096 bytes make 4096000,
    // under the 4194304 minimum, so the disk counts as full.
    const bool sinEspacio =
        static_cast<unsigned long long>(disco.f_bavail) * disco.f_frsize < kEspacioMinimo;
    // Some file systems report 0 total entries because they have no fixed number; without the
    // first test they would look full.
    const bool sinEntradas = disco.f_files > 0 && disco.f_favail == 0;
    if (sinEspacio || sinEntradas)
        return "El disco de la carpeta de vistas «" + dirVistas + "» está lleno.";
    return std::nullopt;
}
