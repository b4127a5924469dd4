#pragma once
// The file names a folder of pictures is searched for, and the filter of the file
// dialogs that choose pictures.

#include <filesystem>

// "Imágenes (*.bmp *.png *.jpg *.jpeg *.tif *.tiff *.gif *.webp)".
extern const char* const kFiltroImagenes;

// True when the name ends in one of the extensions of kFiltroImagenes, in any letter
// case (".PNG", ".Jpeg").
bool TieneExtensionImagen(const std::filesystem::path& ruta);
