#include "analysis/FicheroNormal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool EsNormal(int descriptor) {
    struct stat datos {};
    return ::fstat(descriptor, &datos) == 0 && S_ISREG(datos.st_mode);
}

}  // namespace

// O_NONBLOCK keeps the open of a FIFO without writer from waiting; on a regular file
// it changes nothing, so it stays on for the reads.
std::FILE* AbrirFicheroNormal(const std::string& ruta) {
    const int descriptor = ::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) return nullptr;
    if (!EsNormal(descriptor)) {
        ::close(descriptor);
        return nullptr;
    }
    std::FILE* fichero = ::fdopen(descriptor, "rb");
    if (fichero == nullptr) ::close(descriptor);
    return fichero;
}
