/*
 * Keeps the picture extensions twice, as the dialogs' filter text and as a table compared without
 * regard to letter case, so an extension added to one has to be added to the other.
 */
#include "formatos/ExtensionesImagen.h"

#include <strings.h>

#include <algorithm>
#include <iterator>

const char* const kFiltroImagenes = "Imágenes (*.bmp *.png *.jpg *.jpeg *.tif *.tiff *.gif *.webp)";

namespace {

constexpr const char* kExtensiones[] = {".bmp", ".png",  ".jpg", ".jpeg",
                                        ".tif", ".tiff", ".gif", ".webp"};

}  // namespace

bool TieneExtensionImagen(const std::filesystem::path& ruta) {
    const std::string extension = ruta.extension().string();
    return std::any_of(std::begin(kExtensiones), std::end(kExtensiones),
                       [&](const char* e) { return strcasecmp(extension.c_str(), e) == 0; });
}
