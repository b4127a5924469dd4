// The view pane's rules: which file each view choice opens, the point marker, and the loading that
// ties them together.

#include "session/VistaNavegador.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <utility>

#include "collection/Muestras.h"
#include "tests/collection/EntornoColeccion.h"

namespace {

// Follows a registered photo to the image shown for it: FicheroDeVista derives a path from the
// photo, the views folder and the choice, CargarVista loads an image, and MarcarPunto draws the
// outline around a point. The marker is checked on its own first and then through CargarVista,
// with files in a temporary folder. Marcados reduces an image to a set of coordinates, so a
// marker's shape is compared exactly.
TEST(FicheroDeVista, ElFicheroRegistradoOUnaVistaPorEleccion) {
    const struct {
        EleccionVista eleccion;
        const char* fichero;
    } casos[] = {
        {EleccionVista::Normal, "/fotos/pez.BMP"},
        {EleccionVista::Contraste, "/vistas/pezv2.bmp"},
        {EleccionVista::Umbralizada, "/vistas/pezv3.bmp"},
        {EleccionVista::Contorno, "/vistas/pezv4.bmp"},
        {EleccionVista::Grafica, "/vistas/pezv5.bmp"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(FicheroDeVista("/fotos/pez.BMP", "/vistas", c.eleccion), c.fichero);
        // Without a registered file no view has a path, not even those that would lie in the views
        // folder.
        EXPECT_EQ(FicheroDeVista("", "/vistas", c.eleccion), "");
    }
    // Four characters go, whatever the extension.
    EXPECT_EQ(FicheroDeVista("/f/pez.jpeg", "/v", EleccionVista::Contorno), "/v/pez.v4.bmp");
}

// The pixels at the image's highest value.
std::set<std::pair<int, int>> Marcados(const CImagen& imagen) {
    std::set<std::pair<int, int>> marcados;
    for (int y = 0; y < imagen.Alto(); ++y)
        for (int x = 0; x < imagen.Ancho(); ++x) {
            ColorPaleta color;
            std::int32_t indice = 0;
            imagen.LeerPixel(x, y, color, indice);
            // The highest index is 1 in a one-bit image and 255 otherwise. Gris fills its image
            // with 90, so there only the marker's pixels can match.
            if (indice == (imagen.BitsPorPixel() == 1 ? 1 : 255)) marcados.insert({x, y});
        }
    return marcados;
}

CImagen Gris(const CCarpetaTemporal& carpeta, int ancho, int alto) {
    const auto ruta = carpeta / "gris.bmp";
    // EXPECT is used because gtest's ASSERT macros return without a value, which a function
    // returning CImagen cannot do.
    EXPECT_TRUE(EscribirBmpGris(ruta, ancho, alto, std::vector<std::uint8_t>(ancho * alto, 90)));
    CImagen imagen;
    std::FILE* f = std::fopen(ruta.c_str(), "rb");
    EXPECT_TRUE(f && imagen.Leer(f));
    if (f) std::fclose(f);
    return imagen;
}

TEST(MarcarPunto, ContornoDeUnCuadradoSinEsquinasDentroDeLaImagen) {
    // The sides lie two pixels from the centre (5, 5), at 3 and 7, and each covers 4 to 6. The
    // corners, such as (3, 3), are left out, which makes twelve pixels.
    const std::set<std::pair<int, int>> enElCentro = {{7, 4}, {7, 5}, {7, 6}, {3, 4},
                                                      {3, 5}, {3, 6}, {4, 3}, {5, 3},
                                                      {6, 3}, {4, 7}, {5, 7}, {6, 7}};
    CImagen bits;
    ASSERT_TRUE(bits.Crear(12, 10));
    MarcarPunto(bits, {5, 5});
    EXPECT_EQ(Marcados(bits), enElCentro);

    CCarpetaTemporal carpeta;
    CImagen gris = Gris(carpeta, 12, 10);
    MarcarPunto(gris, {5, 5});
    EXPECT_EQ(Marcados(gris), enElCentro);

    CImagen esquina;
    ASSERT_TRUE(esquina.Crear(12, 10));
    // The left and top sides would fall at -2, so what remains is x = 2 for rows 0 and 1, and y =
    // 2 for columns 0 and 1.
    MarcarPunto(esquina, {0, 0});
    EXPECT_EQ(Marcados(esquina), (std::set<std::pair<int, int>>{{2, 0}, {2, 1}, {0, 2}, {1, 2}}));
    CImagen fuera;
    ASSERT_TRUE(fuera.Crear(12, 10));
    // This is the last pixel of a 12 by 10 image, so the sides at x = 13 and y = 11 are cut off.
    MarcarPunto(fuera, {11, 9});
    EXPECT_EQ(Marcados(fuera), (std::set<std::pair<int, int>>{{9, 8}, {9, 9}, {10, 7}, {11, 7}}));
}

TEST(CargarVista, SinFicheroNadaYLaMarcaSoloEnElContorno) {
    CCarpetaTemporal carpeta;
    const auto ruta = carpeta / "pez.bmp";
    // This has to run before anything is written to the path: the photo does not exist yet, and a
    // missing file must give an empty image just as an empty path does.
    EXPECT_TRUE(CargarVista(ruta, carpeta.Ruta().string(), EleccionVista::Normal, {}).EstaVacia());
    EXPECT_TRUE(CargarVista("", carpeta.Ruta().string(), EleccionVista::Normal, {}).EstaVacia());

    CImagen contorno;
    ASSERT_TRUE(contorno.Crear(300, 160));
    // The name is the one FicheroDeVista derives from pez.bmp for the contour; the same folder
    // serves for photos and views here.
    std::FILE* f = std::fopen((carpeta / "pezv4.bmp").c_str(), "wb");
    ASSERT_TRUE(f && contorno.Escribir(f));
    std::fclose(f);
    const auto vista =
        CargarVista(ruta, carpeta.Ruta().string(), EleccionVista::Contorno, Pixel{10, 10});
    EXPECT_EQ(vista.Ancho(), 300);
    // The point (10, 10) is far enough from the edges for all twelve marker pixels to fit.
    EXPECT_EQ(Marcados(vista).size(), 12u);

    // Another format shows through the decoder its analysis used, as grey.
    const auto png = carpeta / "pez.png";
    ASSERT_TRUE(
        EscribirMuestra(png, 50, 30, std::vector<std::uint8_t>(50 * 30, 77), FormatoMuestras::Png));
    const auto enPng = CargarVista(png, carpeta.Ruta().string(), EleccionVista::Normal, {});
    ASSERT_EQ(enPng.Ancho(), 50);
    EXPECT_EQ(enPng.BitsPorPixel(), 8);
    EXPECT_EQ(enPng.Fila(0)[0], 77);

    DibujarCuadrado(ruta, 40);
    const auto normal =
        CargarVista(ruta, carpeta.Ruta().string(), EleccionVista::Normal, Pixel{10, 10});
    EXPECT_EQ(normal.Ancho(), 40);
    // The same point was passed as for the contour, yet the normal view must come back unmarked.
    EXPECT_TRUE(Marcados(normal).empty());
}

}  // namespace
