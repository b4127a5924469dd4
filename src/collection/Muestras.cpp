/*
 * Draws silhouettes from a sample number and writes them as grey image files. The number alone
 * decides the picture: it selects the family and seeds each draw of Azar, which sets proportions,
 * placement and grey levels. DibujarMuestra builds the polygon with Forma, places it with Colocar
 * and fills the pixels that Dentro accepts. Rows run from the bottom up throughout, as BMP stores
 * them, and EscribirMuestra flips them for the other formats. GenerarMuestras repeats this for
 * each number.
 */
#include "collection/Muestras.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

#include "analysis/RasterGris.h"
#include "formatos/EscrituraGris.h"

namespace {

struct Vertice {
    double x;
    double y;
};
using Poligono = std::vector<Vertice>;

constexpr double kPi = 3.14159265358979323846;
constexpr std::array<const char*, kFamiliasMuestras> kFamilias = {"estrella", "cruz", "ele",
                                                                  "flecha",   "te",   "triangulo"};

// A fixed pseudo-random value in [0, 1) for (sample, draw): splitmix64, so the
// pictures are the same on every platform and every run.
double Azar(int numero, int tirada) {
    // Each sample owns 64 consecutive inputs, so a draw number must stay below 64 or it would
    // repeat a value of the next sample. Changing a draw number changes the pictures.
    std::uint64_t z = static_cast<std::uint64_t>(numero) * 64 + static_cast<std::uint64_t>(tirada);
    z += 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    // Keeps the top 53 bits, as many as a double holds exactly, so the quotient stays below 1.
    return static_cast<double>(z >> 11) / static_cast<double>(1ULL << 53);
}

double Entre(double desde, double hasta, int numero, int tirada) {
    return desde + (hasta - desde) * Azar(numero, tirada);
}

// The shapes, in units where the picture's half side is about 1. Every one
// has corners sharp enough to give one characteristic point each at sigma 2.
Poligono Estrella(int n) {
    const double hondo = Entre(0.36, 0.44, n, 1);
    // Twelve vertices 30 degrees apart alternate between radius 1 and the inner radius, which
    // gives six points.
    Poligono p;
    for (int i = 0; i < 12; ++i) {
        const double radio = i % 2 == 0 ? 1.0 : hondo;
        p.push_back({radio * std::cos(kPi * i / 6), radio * std::sin(kPi * i / 6)});
    }
    return p;
}

Poligono Cruz(int n) {
    // a is half the width of the arms and the other four draws are their lengths. The shortest
    // arm, 0.75, exceeds the largest a, 0.28, so the outline does not fold over itself.
    const double a = Entre(0.18, 0.28, n, 1);
    const double e = Entre(0.75, 0.95, n, 2), o = Entre(0.75, 0.95, n, 3);
    const double s = Entre(0.75, 0.95, n, 4), w = Entre(0.75, 0.95, n, 5);
    return {{a, a},   {a, s},   {-a, s}, {-a, a}, {-o, a}, {-o, -a},
            {-a, -a}, {-a, -w}, {a, -w}, {a, -a}, {e, -a}, {e, a}};
}

Poligono Ele(int n) {
    const double t = Entre(0.4, 0.6, n, 1);
    const double largo = Entre(0.6, 0.75, n, 2), alto = Entre(0.6, 0.75, n, 3);
    return {{-0.7, -0.7},         {largo, -0.7},    {largo, -0.7 + t},
            {-0.7 + t, -0.7 + t}, {-0.7 + t, alto}, {-0.7, alto}};
}

Poligono Flecha(int n) {
    const double cana = Entre(0.14, 0.24, n, 1);
    // Half the head's width, at least 0.45, stays above half the shaft's, below 0.24, so the
    // shoulders at base remain real corners.
    const double punta = Entre(0.45, 0.6, n, 2);
    const double base = Entre(0.0, 0.2, n, 3);
    return {{-0.9, -cana}, {base, -cana}, {base, -punta}, {0.9, 0.0},
            {base, punta}, {base, cana},  {-0.9, cana}};
}

Poligono Te(int n) {
    const double barra = Entre(0.25, 0.4, n, 1);
    const double pie = Entre(0.15, 0.25, n, 2);
    const double ancho = Entre(0.7, 0.9, n, 3);
    return {{-ancho, 0.7}, {ancho, 0.7},  {ancho, 0.7 - barra}, {pie, 0.7 - barra},
            {pie, -0.85},  {-pie, -0.85}, {-pie, 0.7 - barra},  {-ancho, 0.7 - barra}};
}

Poligono Triangulo(int n) {
    const double sesgo = Entre(-0.25, 0.25, n, 1);
    // The lower vertices lie at equal angles on both sides of the apex, so the triangle is
    // isosceles; about 2.09 radians would make it equilateral.
    const double apertura = Entre(1.9, 2.3, n, 2);
    const double cima = kPi / 2 + sesgo;
    return {{std::cos(cima), std::sin(cima)},
            {std::cos(cima + apertura), std::sin(cima + apertura)},
            {std::cos(cima - apertura), std::sin(cima - apertura)}};
}

Poligono Forma(int numero) {
    // The cases must follow the order of kFamilias, because NombreMuestra picks the name with the
    // same remainder.
    switch (numero % kFamiliasMuestras) {
        case 0:
            return Estrella(numero);
        case 1:
            return Cruz(numero);
        case 2:
            return Ele(numero);
        case 3:
            return Flecha(numero);
        case 4:
            return Te(numero);
        default:
            return Triangulo(numero);
    }
}

bool Dentro(const Poligono& p, double x, double y) {
    bool dentro = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        // Counts the edges crossed by a ray towards larger x; an odd count means inside. Comparing
        // with > on both ends counts a shared vertex once and skips horizontal edges, so the
        // division below never has a zero divisor.
        const bool cruza = (p[i].y > y) != (p[j].y > y);
        if (cruza && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            dentro = !dentro;
    }
    return dentro;
}

// Rotation, scale and a small shift of the sample's own.
Poligono Colocar(Poligono p, int numero) {
    // Draws 10 to 13 are apart from the 1 to 5 used by the shapes, so placement does not follow
    // from the proportions.
    const double giro = Entre(0.0, 2 * kPi, numero, 10);
    const double escala = Entre(0.72, 0.9, numero, 11);
    const double dx = Entre(-0.05, 0.05, numero, 12), dy = Entre(-0.05, 0.05, numero, 13);
    for (auto& v : p) {
        // Both coordinates are computed from the old v before it is overwritten.
        const double x = v.x * std::cos(giro) - v.y * std::sin(giro);
        const double y = v.x * std::sin(giro) + v.y * std::cos(giro);
        v = {x * escala + dx, y * escala + dy};
    }
    return p;
}

void EscribirLe(std::FILE* f, std::uint32_t valor, int bytes) {
    // Lowest byte first, as BMP requires on every platform: 1078 in 4 bytes is 36 04 00 00 in
    // hexadecimal.
    for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((valor >> (8 * i)) & 0xFF), f);
}

// By FormatoMuestras.
constexpr const char* kExtensiones[] = {"bmp", "png", "jpg"};

}  // namespace

bool EscribirBmpGris(const std::string& ruta, int ancho, int alto,
                     const std::vector<std::uint8_t>& pixeles) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(ruta.c_str(), "wb"), std::fclose);
    if (!f) return false;
    // BMP rows take a multiple of 4 bytes: a width of 130 gives 132, so 2 bytes of padding follow
    // each row.
    const std::uint32_t fila = (static_cast<std::uint32_t>(ancho) + 3) & ~3U;
    // File header, information header and 256 palette entries of 4 bytes: the pixels start at byte
    // 1078.
    const std::uint32_t desplazamiento = 14 + 40 + 256 * 4;
    std::fputs("BM", f.get());
    EscribirLe(f.get(), desplazamiento + fila * static_cast<std::uint32_t>(alto), 4);
    EscribirLe(f.get(), 0, 4);
    EscribirLe(f.get(), desplazamiento, 4);
    // A positive height tells readers that the rows go from bottom to top.
    const std::uint32_t cabecera[] = {40, static_cast<std::uint32_t>(ancho),
                                      static_cast<std::uint32_t>(alto)};
    for (auto v : cabecera) EscribirLe(f.get(), v, 4);
    EscribirLe(f.get(), 1, 2);
    EscribirLe(f.get(), 8, 2);
    // Zeros here mean no compression, no stated resolution and a full palette; they complete the
    // 40 bytes of the header.
    for (int i = 0; i < 6; ++i) EscribirLe(f.get(), 0, 4);
    for (std::uint32_t g = 0; g < 256; ++g) EscribirLe(f.get(), g | g << 8 | g << 16, 4);
    const std::vector<std::uint8_t> relleno(fila - static_cast<std::uint32_t>(ancho), 0);
    for (int y = 0; y < alto; ++y) {
        std::fwrite(pixeles.data() + static_cast<std::size_t>(y) * ancho, 1, ancho, f.get());
        if (!relleno.empty()) std::fwrite(relleno.data(), 1, relleno.size(), f.get());
    }
    // Flushing brings out a write error, such as a full disk, while it can still be returned; the
    // deleter's fclose result is lost.
    return std::fflush(f.get()) == 0 && !std::ferror(f.get());
}

std::vector<std::uint8_t> DibujarMuestra(int numero, int lado) {
    const Poligono forma = Colocar(Forma(numero), numero);
    // The background is 180 to 234 and the object 20 to 89 after truncation, so they differ by at
    // least 91 levels.
    const auto fondo = static_cast<std::uint8_t>(Entre(180, 235, numero, 20));
    const auto objeto = static_cast<std::uint8_t>(Entre(20, 90, numero, 21));
    const double mitad = lado / 2.0;
    std::vector<std::uint8_t> pixeles(static_cast<std::size_t>(lado) * lado, fondo);
    for (int y = 0; y < lado; ++y)
        for (int x = 0; x < lado; ++x)
            if (Dentro(forma, (x + 0.5 - mitad) / mitad, (y + 0.5 - mitad) / mitad))
                pixeles[static_cast<std::size_t>(y) * lado + x] = objeto;
    return pixeles;
}

bool EscribirMuestra(const std::string& ruta, int ancho, int alto,
                     const std::vector<std::uint8_t>& pixeles, FormatoMuestras formato) {
    if (formato == FormatoMuestras::Bmp) return EscribirBmpGris(ruta, ancho, alto, pixeles);
    // The BMP's first row is the picture's bottom line; a PNG starts at the top.
    RasterGris raster{ancho, alto, std::vector<std::uint8_t>(pixeles.size())};
    for (int y = 0; y < alto; ++y)
        std::copy_n(pixeles.begin() + static_cast<std::ptrdiff_t>(y) * ancho, ancho,
                    raster.Fila(alto - 1 - y));
    return EscribirGris(ruta, raster, formato == FormatoMuestras::Png ? "png" : "jpg");
}

std::string NombreMuestra(int numero, int cantidad, FormatoMuestras formato) {
    // Rounds up to the size of the largest family, so names in a family sort by number. With 600
    // samples there are 100 members and 3 digits, and sample 13 becomes "cruz_003.bmp".
    const int miembros = (cantidad + kFamiliasMuestras - 1) / kFamiliasMuestras;
    const int cifras = std::max(2, static_cast<int>(std::to_string(miembros).size()));
    return fmt::format("{}_{:0{}}.{}", kFamilias[numero % kFamiliasMuestras],
                       numero / kFamiliasMuestras + 1, cifras,
                       kExtensiones[static_cast<int>(formato)]);
}

std::vector<std::string> GenerarMuestras(const std::string& carpeta, int cantidad, int lado,
                                         FormatoMuestras formato) {
    std::vector<std::string> rutas;
    for (int i = 0; i < cantidad; ++i) {
        auto ruta = carpeta + "/" + NombreMuestra(i, cantidad, formato);
        // One failure discards the list of paths, but the files already written stay in carpeta.
        if (!EscribirMuestra(ruta, lado, lado, DibujarMuestra(i, lado), formato)) return {};
        rutas.push_back(std::move(ruta));
    }
    return rutas;
}
