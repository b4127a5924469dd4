#pragma once
// The folder of its own that an evaluation works in, under a temporary
// folder: a link to each image of the labelled set, and the scratch
// collections. It goes with everything in it when the object goes, whether
// the evaluation ended well, failed or was cancelled.
//
// The links exist because an image is known by its path, once in a whole
// collection: through them the images can be registered into a temporary
// group even when the collection already holds the originals. They are named
// by number, short enough for the results list, which reads 99 characters of
// a name.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "evaluation/FalloEvaluacion.h"

class CCarpetaEvaluacion {
public:
    // Creates "trazalia-UID/evaluar-PID-XXXXXX" in `padre`: one private
    // folder per user, which each run first clears of the folders of runs
    // whose process died. nullptr with *fallo set when it cannot, or when
    // "trazalia-UID" is not this user's private folder.
    static std::unique_ptr<CCarpetaEvaluacion> Crear(const std::string& padre,
                                                     FalloOperacion* fallo);
    ~CCarpetaEvaluacion();
    CCarpetaEvaluacion(const CCarpetaEvaluacion&) = delete;
    CCarpetaEvaluacion& operator=(const CCarpetaEvaluacion&) = delete;

    const std::filesystem::path& Ruta() const { return ruta_; }

    // A link to each file (full paths), "imagenes/N.png" for the Nth (with the
    // file's own extension), in
    // order; nullopt with *fallo set when one cannot be made or its path would
    // be too long for the results list.
    std::optional<std::vector<std::string>> Enlazar(const std::vector<std::string>& ficheros,
                                                    FalloOperacion* fallo) const;

private:
    explicit CCarpetaEvaluacion(std::filesystem::path ruta) : ruta_(std::move(ruta)) {}
    std::filesystem::path ruta_;
};
