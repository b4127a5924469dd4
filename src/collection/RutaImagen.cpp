#include "collection/RutaImagen.h"

#include <sys/stat.h>
#include <unistd.h>

#include "analysis/VistasAnalisis.h"

namespace {

constexpr const char* kSufijosVistas[] = {"v2.bmp", "v3.bmp", "v4.bmp", "v5.bmp"};

// Only a view Trazalia wrote goes: a user's own file of that name, a
// symlink, a folder or a FIFO planted there stays.
void BorrarSiEsVista(const std::string& ruta) {
    if (EsVistaDeTrazalia(ruta)) ::unlink(ruta.c_str());
}

// A views folder that is a symlink leads somewhere else: nothing is removed
// through it.
bool CarpetaPropia(const std::string& dirVistas) {
    struct stat datos {};
    return ::lstat(dirVistas.c_str(), &datos) == 0 && S_ISDIR(datos.st_mode);
}

}  // namespace

void EliminarVistas(const std::string& dirVistas, const std::string& fichero) {
    if (!CarpetaPropia(dirVistas)) return;
    for (const char* sufijo : kSufijosVistas)
        BorrarSiEsVista(RutaVista(dirVistas, fichero, sufijo));
}
