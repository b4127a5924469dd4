/*
 * Makes a uniquely named directory under a given parent and fills it with numbered symbolic links
 * to the files of an evaluation. The object owns the directory: Crear returns one only once it
 * exists, and the destructor removes it with its links. Failures come back through the fallo
 * argument.
 */
#include "session/CCarpetaEvaluacion.h"

#include <fmt/core.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>

#include "search/ResultadoImagen.h"

namespace fs = std::filesystem;

namespace {

FalloEvaluacion FalloCarpeta(const fs::path& ruta, const std::string& causa) {
    return {fmt::format("No se puede preparar la carpeta temporal de la evaluación en {}: {}",
                        ruta.string(), causa)};
}

}  // namespace

std::unique_ptr<CCarpetaEvaluacion> CCarpetaEvaluacion::Crear(const std::string& padre,
                                                              FalloEvaluacion* fallo) {
    std::string plantilla = (fs::path(padre) / "trazalia-evaluar-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so plantilla holds the real path
    // afterwards.
    if (::mkdtemp(plantilla.data()) == nullptr) {
        *fallo = FalloCarpeta(padre, std::strerror(errno));
        return nullptr;
    }
    return std::unique_ptr<CCarpetaEvaluacion>(new CCarpetaEvaluacion(plantilla));
}

CCarpetaEvaluacion::~CCarpetaEvaluacion() {
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of the destructor. Links
    // are removed without following them, so the linked files stay.
    fs::remove_all(ruta_, error);
}

std::optional<std::vector<std::string>> CCarpetaEvaluacion::Enlazar(
    const std::vector<std::string>& ficheros, FalloEvaluacion* fallo) const {
    const fs::path carpeta = ruta_ / "imagenes";
    std::error_code error;
    fs::create_directories(carpeta, error);
    std::vector<std::string> enlaces;
    for (std::size_t i = 0; i < ficheros.size() && !error; ++i) {
        const std::string extension = fs::path(ficheros[i]).extension().string();
        // The index keeps equal names apart: a/x.jpg and b/x.jpg become 0.jpg and 1.jpg.
        enlaces.push_back((carpeta / fmt::format("{}{}", i, extension)).string());
        fs::create_symlink(ficheros[i], enlaces.back(), error);
    }
    const bool larga = !enlaces.empty() && enlaces.back().size() > ResultadoImagen::kMaxNombre;
    if (!error && !larga) return enlaces;
    *fallo =
        FalloCarpeta(ruta_, larga ? "la ruta es demasiado larga (elija otra carpeta con TMPDIR)"
                                  : error.message());
    return std::nullopt;
}
