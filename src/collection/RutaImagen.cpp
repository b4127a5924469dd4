#include "collection/RutaImagen.h"

#include <sys/stat.h>
#include <unistd.h>

#include "analysis/VistasAnalisis.h"

namespace {

constexpr const char* kSufijosVistas[] = {"v2.bmp", "v3.bmp", "v4.bmp", "v5.bmp"};

// Only a regular file of that name can be a view: a symlink, a folder or a
// FIFO planted there is the user's and stays.
void BorrarSiEsFichero(const std::string& ruta) {
    struct stat datos {};
    if (::lstat(ruta.c_str(), &datos) == 0 && S_ISREG(datos.st_mode)) ::unlink(ruta.c_str());
}

}  // namespace

void EliminarVistas(const std::string& dirVistas, const std::string& fichero) {
    for (const char* sufijo : kSufijosVistas)
        BorrarSiEsFichero(RutaVista(dirVistas, fichero, sufijo));
}
