/*
 * Turns the paths a user gave into a list of full file paths without repeats. Each path is first
 * normalised, then a folder is replaced by its pictures and anything else is kept as a file, even
 * if it does not exist.
 */
#include "session/FicherosImagen.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "formatos/ExtensionesImagen.h"

namespace fs = std::filesystem;

namespace {

template <typename Iterador>
std::vector<std::string> ImagenesDe(const fs::path& carpeta) {
    std::vector<std::string> ficheros;
    std::error_code error;
    // A folder that cannot be opened or read further ends the loop without a message; the files
    // found up to then are kept.
    for (Iterador it(carpeta, fs::directory_options::skip_permission_denied, error), fin;
         !error && it != fin; it.increment(error)) {
        if (it->is_regular_file(error) && TieneExtensionImagen(it->path()))
            ficheros.push_back(it->path().string());
    }
    // Directory iterators promise no order, so sorting makes the result repeatable.
    std::sort(ficheros.begin(), ficheros.end());
    return ficheros;
}

}  // namespace

std::string RutaCompleta(const std::string& ruta) {
    std::error_code error;
    const auto absoluta = fs::absolute(ruta, error);
    // Works on the text alone: "/a/./b/../c.bmp" becomes "/a/c.bmp", and symbolic links are not
    // followed.
    return (error ? fs::path(ruta) : absoluta).lexically_normal().string();
}

std::vector<std::string> FicherosImagen(const std::vector<std::string>& rutas, bool recursivo) {
    std::vector<std::string> ficheros;
    std::set<std::string> vistos;
    auto anadir = [&](const std::string& fichero) {
        // insert reports true only for a path not seen before, so the first place wins.
        if (vistos.insert(fichero).second) ficheros.push_back(fichero);
    };
    for (const auto& ruta : rutas) {
        const fs::path completa = RutaCompleta(ruta);
        std::error_code error;
        if (!fs::is_directory(completa, error)) {
            anadir(completa.string());
            continue;
        }
        const auto hallados = recursivo ? ImagenesDe<fs::recursive_directory_iterator>(completa)
                                        : ImagenesDe<fs::directory_iterator>(completa);
        std::for_each(hallados.begin(), hallados.end(), anadir);
    }
    return ficheros;
}
