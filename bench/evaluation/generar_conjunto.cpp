// Writes a labelled set for `evaluar --ajustar`, one folder per class:
//   generar_conjunto CARPETA [POR_CLASE [LADO]]
// Ten classes: the six sample families (with their own proportions, rotation
// and scale), with ragged outlines, and four drawn here (a pentagon, a
// five-pointed star, a U and a crescent-like notched disc) under random
// rotation, scale, shift and ragged outlines. The same arguments give the
// same pictures.

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "collection/Muestras.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// The position in the list is the class number used in main: 0 to 5 here and 6 to 9 in kPropias.
constexpr std::array<const char*, 6> kMuestras = {"estrella", "cruz", "ele",
                                                  "flecha",   "te",   "triangulo"};
// The order must match the cases of Propia, since main names the folder from this list and draws
// the shape from that switch.
constexpr std::array<const char*, 4> kPropias = {"pentagono", "estrella5", "u", "muesca"};

struct Punto {
    double x, y;
};
using Poligono = std::vector<Punto>;

// A fixed pseudo-random value in [0, 1) (splitmix64), the same everywhere.
double Azar(std::uint64_t semilla) {
    // Unsigned 64-bit arithmetic wraps round by definition, so the result does not depend on the
    // platform.
    std::uint64_t z = semilla + 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    // Keeps the top 53 bits, as many as a double holds exactly, so that the quotient stays below
    // 1.
    return static_cast<double>(z >> 11) / static_cast<double>(1ULL << 53);
}

// Value number tirada of a picture, between a and b: picture 6003 and draw 7 use the seed 6003007.
// The same pair always gives the same value, so each independent property needs a draw number of
// its own.
double Entre(double a, double b, int imagen, int tirada) {
    return a + (b - a) * Azar(static_cast<std::uint64_t>(imagen) * 1000 + tirada);
}

// A regular polygon of radius 1 or, with interior above 0, a star whose odd vertices lie at that
// radius: five sides then give ten vertices.
Poligono Regular(int lados, double interior, int imagen) {
    Poligono p;
    const int vertices = interior > 0 ? 2 * lados : lados;
    for (int i = 0; i < vertices; ++i) {
        const double r = interior > 0 && i % 2 == 1 ? interior : 1.0;
        const double a = 2 * kPi * i / vertices;
        // The factor uses the same draw for every vertex, so it stretches or flattens the whole
        // figure by up to 10 % instead of shaking single points.
        p.push_back({r * std::cos(a), r * std::sin(a) * Entre(0.9, 1.1, imagen, 7)});
    }
    return p;
}

Poligono U(int imagen) {
    // g is the width of the arms and h the level where the gap between them ends: with g = 0.3 the
    // gap runs from x = -0.5 to 0.5 and from y = h up to 0.8.
    const double g = Entre(0.25, 0.35, imagen, 1), h = Entre(-0.2, 0.1, imagen, 2);
    return {{-0.8, -0.8}, {0.8, -0.8},   {0.8, 0.8},      {0.8 - g, 0.8},
            {0.8 - g, h}, {-0.8 + g, h}, {-0.8 + g, 0.8}, {-0.8, 0.8}};
}

// A disc with a wedge cut out of it.
Poligono Muesca(int imagen) {
    // Half the angle of the wedge, in radians, on each side of the positive x axis. The outline
    // starts at the tip of the wedge, near the centre, and follows the arc from abertura round to
    // 2 * kPi - abertura.
    const double abertura = Entre(0.5, 0.8, imagen, 1);
    Poligono p{{0.1, 0}};
    for (int i = 0; i <= 40; ++i) {
        const double a = abertura + (2 * kPi - 2 * abertura) * i / 40;
        p.push_back({0.9 * std::cos(a), 0.9 * std::sin(a)});
    }
    return p;
}

Poligono Propia(int clase, int imagen) {
    switch (clase) {
        case 0:
            return Regular(5, 0, imagen);
        case 1:
            return Regular(5, Entre(0.38, 0.5, imagen, 3), imagen);
        case 2:
            return U(imagen);
        default:
            return Muesca(imagen);
    }
}

// Turns, scales and then shifts, so the shift is not scaled. Both new coordinates are computed
// from the old v before it is overwritten.
Poligono Colocar(Poligono p, int imagen) {
    const double giro = Entre(0, 2 * kPi, imagen, 10), escala = Entre(0.55, 0.9, imagen, 11);
    const double dx = Entre(-0.08, 0.08, imagen, 12), dy = Entre(-0.08, 0.08, imagen, 13);
    for (auto& v : p)
        v = {(v.x * std::cos(giro) - v.y * std::sin(giro)) * escala + dx,
             (v.x * std::sin(giro) + v.y * std::cos(giro)) * escala + dy};
    return p;
}

// Even-odd test, which also holds for the concave outlines. Only edges with ends on different
// sides of y reach the division, so its divisor is not zero.
bool Dentro(const Poligono& p, double x, double y) {
    bool dentro = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > y) != (p[j].y > y) &&
            x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            dentro = !dentro;
    return dentro;
}

std::vector<std::uint8_t> Dibujar(const Poligono& p, int lado, int imagen) {
    // The two grey ranges do not meet, so the object is darker than the background in each
    // picture.
    const auto fondo = static_cast<std::uint8_t>(Entre(180, 235, imagen, 20));
    const auto objeto = static_cast<std::uint8_t>(Entre(20, 90, imagen, 21));
    std::vector<std::uint8_t> pixeles(static_cast<std::size_t>(lado) * lado, fondo);
    // Maps pixel centres to the -1 to 1 range of the polygons: with a side of 192, column 0 falls
    // at (0.5 - 96) / 96 = -0.995.
    const double mitad = lado / 2.0;
    for (int y = 0; y < lado; ++y)
        for (int x = 0; x < lado; ++x)
            if (Dentro(p, (x + 0.5 - mitad) / mitad, (y + 0.5 - mitad) / mitad))
                pixeles[static_cast<std::size_t>(y) * lado + x] = objeto;
    return pixeles;
}

// A ragged outline: each pixel beside the border takes its neighbour's value
// now and then, so that the contour has small dents and bumps.
void Desgarrar(std::vector<std::uint8_t>& pixeles, int lado, int imagen, double probabilidad) {
    // Neighbours are read from the untouched copy; reading the changed pixels would let one change
    // spread along the scan.
    const auto copia = pixeles;
    // The outermost ring is left out, so all four neighbours exist.
    for (int y = 1; y + 1 < lado; ++y)
        for (int x = 1; x + 1 < lado; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * lado + x;
            const std::size_t vecinos[] = {i - 1, i + 1, i - lado, i + lado};
            // The draw depends on the picture and the pixel but not on the neighbour, so a pixel
            // with three differing neighbours changes no more often than one with a single one.
            // The first that differs supplies the grey.
            for (std::size_t v : vecinos)
                if (copia[v] != copia[i] &&
                    Azar(static_cast<std::uint64_t>(imagen) << 32 | i) < probabilidad) {
                    pixeles[i] = copia[v];
                    break;
                }
        }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s CARPETA [POR_CLASE [LADO]]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path carpeta = argv[1];
    // By default ten classes of 14 pictures, 140 files with a side of 192.
    const int porClase = argc > 2 ? std::atoi(argv[2]) : 14;
    const int lado = argc > 3 ? std::atoi(argv[3]) : 192;
    const double probabilidad = 0.25;
    for (int clase = 0; clase < 10; ++clase) {
        const bool muestra = clase < 6;
        const std::string nombre = muestra ? kMuestras[clase] : kPropias[clase - 6];
        std::filesystem::create_directories(carpeta / nombre);
        for (int k = 0; k < porClase; ++k) {
            // The seed number of the picture: class 7 with k = 3 gives 7003. Numbers stay distinct
            // across classes up to 1,000 pictures per class.
            const int imagen = clase * 1000 + k;
            // The sample number advances by six, so its remainder by six stays the class: class 2
            // takes 2, 8, 14 and so on. Only the shapes drawn here pass through Colocar.
            auto pixeles = muestra
                               ? DibujarMuestra(clase + 6 * k, lado)
                               : Dibujar(Colocar(Propia(clase - 6, imagen), imagen), lado, imagen);
            Desgarrar(pixeles, lado, imagen, probabilidad);
            char fichero[64];
            std::snprintf(fichero, sizeof fichero, "%s_%02d.bmp", nombre.c_str(), k + 1);
            // The first failed write ends the program; pictures already written stay in the
            // folder.
            if (!EscribirBmpGris((carpeta / nombre / fichero).string(), lado, lado, pixeles)) {
                std::fprintf(stderr, "no se pudo escribir %s\n", fichero);
                return 1;
            }
        }
    }
    return 0;
}
