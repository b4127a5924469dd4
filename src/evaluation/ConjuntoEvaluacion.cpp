/*
 * Walks a folder and builds three lists: class names, image files, and a class index parallel to
 * the files. The checks run from the outside in, first the folder, then its subfolders, then the
 * images of each, and the first failure returned drops what had been gathered. A subfolder gets an
 * index only if it has images, so the indexes have no gaps.
 */
#include "evaluation/ConjuntoEvaluacion.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>

#include "session/FicherosImagen.h"

namespace fs = std::filesystem;

namespace {

Mensaje Fallo(std::string texto) { return {std::move(texto), IconoMensaje::Stop}; }

Mensaje Ilegible(const fs::path& carpeta, const std::error_code& error) {
    return Fallo(fmt::format("No se puede leer la carpeta «{}»: {}.", carpeta.string(),
                             std::strerror(error.value())));
}

// Every class folder, or why one cannot be read: a class left out would
// change every figure without a word.
std::variant<std::vector<fs::path>, Mensaje> Subcarpetas(const fs::path& carpeta) {
    std::vector<fs::path> subcarpetas;
    std::error_code error;
    for (fs::directory_iterator it(carpeta, error), fin; !error && it != fin; it.increment(error)) {
        if (it->is_directory(error)) subcarpetas.push_back(it->path());
    }
    if (error) return Ilegible(carpeta, error);
    // Directory iteration has no specified order; sorting gives a class the same index on each run
    // over the same subfolders.
    std::sort(subcarpetas.begin(), subcarpetas.end());
    return subcarpetas;
}

std::optional<Mensaje> AnadirClase(const fs::path& subcarpeta, ConjuntoEvaluacion& conjunto) {
    std::error_code error;
    // Opened only to learn whether the folder can be read. Below, an empty list means "no class",
    // so an unreadable folder has to be told apart before that.
    fs::directory_iterator prueba(subcarpeta, error);
    if (error) return Ilegible(subcarpeta, error);
    const auto ficheros = FicherosImagen({subcarpeta.string()}, false);
    if (ficheros.empty()) return std::nullopt;
    // The index is taken before the name is added. With two classes in place the new one is 2, and
    // three files append 2, 2, 2 to claseDe, one for each path appended to ficheros.
    const int clase = static_cast<int>(conjunto.clases.size());
    conjunto.clases.push_back(subcarpeta.filename().string());
    conjunto.ficheros.insert(conjunto.ficheros.end(), ficheros.begin(), ficheros.end());
    conjunto.claseDe.insert(conjunto.claseDe.end(), ficheros.size(), clase);
    return std::nullopt;
}

std::optional<Mensaje> NoEsCarpeta(const std::string& carpeta) {
    std::error_code error;
    if (!fs::exists(carpeta, error))
        return Fallo(fmt::format("No existe la carpeta «{}».", carpeta));
    if (!fs::is_directory(carpeta, error))
        return Fallo(fmt::format("«{}» no es una carpeta.", carpeta));
    return std::nullopt;
}

// AnadirClase adds no class without files, so a size below 2 means exactly one image here.
std::optional<Mensaje> ClaseSinParientes(const ConjuntoEvaluacion& conjunto) {
    for (int clase = 0; clase < static_cast<int>(conjunto.clases.size()); ++clase)
        if (conjunto.TamanoClase(clase) < 2)
            return Fallo(fmt::format(
                "La clase «{}» tiene una sola imagen: cada clase necesita al menos dos.",
                conjunto.clases[clase]));
    return std::nullopt;
}

}  // namespace

int ConjuntoEvaluacion::TamanoClase(int clase) const {
    return static_cast<int>(std::count(claseDe.begin(), claseDe.end(), clase));
}

std::variant<ConjuntoEvaluacion, Mensaje> LeerConjuntoEvaluacion(const std::string& carpeta) {
    if (auto fallo = NoEsCarpeta(carpeta)) return *fallo;
    ConjuntoEvaluacion conjunto;
    const auto subcarpetas = Subcarpetas(RutaCompleta(carpeta));
    if (const auto* fallo = std::get_if<Mensaje>(&subcarpetas)) return *fallo;
    for (const auto& subcarpeta : std::get<std::vector<fs::path>>(subcarpetas))
        if (auto fallo = AnadirClase(subcarpeta, conjunto)) return *fallo;
    if (conjunto.clases.empty())
        return Fallo(fmt::format(
            "La carpeta «{}» no tiene subcarpetas con ficheros BMP: cada clase es una subcarpeta.",
            carpeta));
    if (auto fallo = ClaseSinParientes(conjunto)) return *fallo;
    return conjunto;
}
