#include "session/VistaNavegador.h"

#include <cstdio>
#include <memory>

#include "analysis/RutaFichero.h"
#include "analysis/VistasAnalisis.h"
#include "formatos/CargaImagen.h"

namespace {

constexpr const char* kSufijos[] = {"v2.bmp", "v3.bmp", "v4.bmp", "v5.bmp"};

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

// First shown column (or row) of a side larger than the pane.
int Desplazamiento(int lado, int panel, int posicion) {
    return (lado - panel) * posicion / kPosicionesBarra;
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

VentanaVista CalcularVentana(int ancho, int alto, int posicionH, int posicionV) {
    VentanaVista v;
    v.barraHorizontal = ancho > kAnchoPanelVista;
    v.barraVertical = alto > kAltoPanelVista;
    v.mayorQuePanel = v.barraHorizontal || v.barraVertical;
    if (v.barraHorizontal) v.x = Desplazamiento(ancho, kAnchoPanelVista, posicionH);
    if (v.barraVertical) v.y = Desplazamiento(alto, kAltoPanelVista, kPosicionesBarra - posicionV);
    return v;
}

void MarcarPunto(CImagen& imagen, Pixel p) {
    const Pixel contorno[] = {{2, -1},  {2, 0},  {2, 1},  {-2, -1}, {-2, 0}, {-2, 1},
                              {-1, -2}, {0, -2}, {1, -2}, {-1, 2},  {0, 2},  {1, 2}};
    for (const auto& d : contorno) {
        const int x = p.x + d.x;
        const int y = p.y + d.y;
        if (x >= 0 && x < imagen.Ancho() && y >= 0 && y < imagen.Alto())
            imagen.EscribirPixel(x, y, kBlanco);
    }
}

VistaCargada CargarVista(const std::string& ruta, const std::string& dirVistas,
                         EleccionVista eleccion, int posicionH, int posicionV,
                         std::optional<Pixel> marca) {
    VistaCargada vista;
    if (!LeerVista(FicheroDeVista(ruta, dirVistas, eleccion), eleccion, vista.imagen)) return vista;
    vista.ventana =
        CalcularVentana(vista.imagen.Ancho(), vista.imagen.Alto(), posicionH, posicionV);
    if (marca && eleccion == EleccionVista::Contorno) MarcarPunto(vista.imagen, *marca);
    return vista;
}
