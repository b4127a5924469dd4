/*
 * Turns a result code into its message by direct lookup in a table whose positions are the codes.
 */
#include "analysis/ResultadoAnalisis.h"

namespace {

constexpr const char* kMensajeVistas =
    "Error I/O: no se puede escribir en el directorio de vistas seleccionado (ver "
    "Configuración).";

// The order must follow the enumerators: position 3 is the views message, and position 0 is blank
// for success. A new code needs an entry at its own position.
constexpr const char* kMensajes[] = {
    "",
    "Error I/O: no se puede abrir el archivo. Utilice imágenes BMP, PNG, JPEG, TIFF, GIF o WebP.",
    "Error I/O: no se puede leer el archivo. No es una imagen BMP, PNG, JPEG, TIFF, GIF o WebP "
    "legible, o está dañada.",
    kMensajeVistas,
    "Imagen no válida: es un BMP de 256 colores que no es una gama de grises. Para convertirlo "
    "a grises, marque «Convertir a grises los BMP en color» en Configuración (en trazalia-cli, "
    "--convertir-color).",
    "Imagen no válida: no posee un fondo homogéneo.",
    "Contorno no válido: contorno vacío.",
    "Contorno no válido: número de puntos característicos demasiado grande.",
    "Contorno no válido: no hay puntos característicos.",
    "Contorno no válido: sólo posee un punto característico.",
    "Error general: insuficiente memoria.",
    "Imagen no válida: tiene más megapíxeles de los admitidos (--max-megapixeles).",
};

}  // namespace

const char* MensajeAnalisis(AnalysisResult codigo) {
    // This keeps the index inside the table; the upper bound is the last enumerator and must move
    // when a later code is added.
    if (codigo < 1 || codigo > kImagenDemasiadoGrande) return "";
    // The text is a string literal with static lifetime, so the caller must not free it.
    return kMensajes[codigo];
}
