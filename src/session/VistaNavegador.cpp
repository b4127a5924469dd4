/*
 * Finds, reads and marks the picture for the view pane. CargarVista takes the path from
 * FicheroDeVista, picks the reader by the view chosen, and draws the mark last, only on a contour
 * view that was read.
 */
#include "session/VistaNavegador.h"

#include <cstdio>
#include <memory>

#include "analysis/RutaFichero.h"
#include "analysis/VistasAnalisis.h"
#include "formatos/CargaImagen.h"

namespace {

// Indexed by EleccionVista minus one, so the order must follow the enum: Contraste (1) takes
// "v2.bmp" and Grafica (4) takes "v5.bmp".
constexpr const char* kSufijos[] = {"v2.bmp", "v3.bmp", "v4.bmp", "v5.bmp"};

// unique_ptr does not call its deleter on a null pointer, so a failed fopen never reaches fclose.
struct CerrarFichero {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

bool LeerBmp(const std::string& fichero, CImagen& imagen) {
    if (fichero.empty()) return false;
    std::unique_ptr<std::FILE, CerrarFichero> f(std::fopen(fichero.c_str(), "rb"));
    return f && imagen.Leer(f.get());
}

// The registered picture through the decoder its analysis used; the views are BMPs.
bool LeerVista(const std::string& fichero, EleccionVista eleccion, CImagen& imagen) {
    if (eleccion == EleccionVista::Normal) return !fichero.empty() && LeerImagen(fichero, imagen);
    return LeerBmp(fichero, imagen);
}

}  // namespace

// "Normal" opens the registered path itself rather than rebuilding it with
// ".bmp": on a case-sensitive file system "X.BMP" would not be found.
std::string FicheroDeVista(const std::string& ruta, const std::string& dirVistas,
                           EleccionVista eleccion) {
    if (ruta.empty() || eleccion == EleccionVista::Normal) return ruta;
    const auto sufijo = kSufijos[static_cast<int>(eleccion) - 1];
    return RutaVista(dirVistas, FicheroDe(ruta), sufijo);
}

void MarcarPunto(CImagen& imagen, Pixel p) {
    // Offsets from the point, three per side; the pixels inside the ring keep their values. At (0,
    // 0) only (2, 0), (2, 1), (0, 2) and (1, 2) fall inside a large enough image.
    const Pixel contorno[] = {{2, -1},  {2, 0},  {2, 1},  {-2, -1}, {-2, 0}, {-2, 1},
                              {-1, -2}, {0, -2}, {1, -2}, {-1, 2},  {0, 2},  {1, 2}};
    for (const auto& d : contorno) {
        const int x = p.x + d.x;
        const int y = p.y + d.y;
        if (x >= 0 && x < imagen.Ancho() && y >= 0 && y < imagen.Alto())
            imagen.EscribirPixel(x, y, kBlanco);
    }
}

CImagen CargarVista(const std::string& ruta, const std::string& dirVistas, EleccionVista eleccion,
                    std::optional<Pixel> marca) {
    CImagen imagen;
    if (!LeerVista(FicheroDeVista(ruta, dirVistas, eleccion), eleccion, imagen)) return imagen;
    if (marca && eleccion == EleccionVista::Contorno) MarcarPunto(imagen, *marca);
    return imagen;
}
