// Analysis of generated silhouettes: Cargar + Analizar of a 256 x 256 and a 1024 x 1024
// grey BMP whose object covers about 40 % of the picture, with a few specks of noise,
// views off and on.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "analysis/CAnalisis.h"
#include "analysis/ParametrosDeOpciones.h"
#include "settings/COpciones.h"
#include "settings/Sigma.h"

namespace {

namespace fs = std::filesystem;

// An 8-bit grey bottom-up BMP with the identity palette.
std::vector<std::uint8_t> Bmp(const std::vector<std::uint8_t>& grises, std::int32_t lado) {
    // BMP rows are padded to a multiple of four bytes: a side of 257 gives rows of 260 bytes,
    // while 256 and 1024 stay as they are.
    const std::size_t paso = (static_cast<std::size_t>(lado) + 3) / 4 * 4;
    // The pixels start after 54 bytes of headers and a palette of 256 entries of four bytes, at
    // offset 1078.
    const std::size_t inicio = 54 + 1024;
    std::vector<std::uint8_t> f(inicio + paso * static_cast<std::size_t>(lado), 0);
    // Writes the value lowest byte first, as BMP fields are stored, whatever the byte order of the
    // host.
    auto u32 = [&](std::size_t o, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) f[o + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    f[0] = 'B';
    f[1] = 'M';
    u32(2, static_cast<std::uint32_t>(f.size()));
    u32(10, inicio);
    u32(14, 40);
    u32(18, static_cast<std::uint32_t>(lado));
    // A positive height marks the rows as stored bottom-up, so row 0 of grises is the lowest one
    // of the picture and the copy below needs no flip.
    u32(22, static_cast<std::uint32_t>(lado));
    f[26] = 1;
    f[28] = 8;
    for (int i = 0; i < 256; ++i)
        f[54 + 4 * i] = f[55 + 4 * i] = f[56 + 4 * i] = static_cast<std::uint8_t>(i);
    for (std::int32_t y = 0; y < lado; ++y)
        for (std::int32_t x = 0; x < lado; ++x)
            f[inicio + y * paso + x] = grises[static_cast<std::size_t>(y) * lado + x];
    return f;
}

// A six-pointed star of grey 40 on grey 200 (inner radius 0.7 of the outer one, about
// 40 % of the picture), and six 3 x 3 specks near the corners.
std::vector<std::uint8_t> Silueta(std::int32_t lado) {
    std::vector<std::uint8_t> g(static_cast<std::size_t>(lado) * lado, 200);
    // The twelve triangles between the centre and the outline cover 3 * exterior * interior, that
    // is 3 * 0.436 * 0.436 * 0.7 = 0.399 of the square.
    const double c = lado / 2.0, exterior = 0.436 * lado, interior = 0.7 * exterior;
    std::vector<std::pair<double, double>> vertices;
    for (int i = 0; i < 12; ++i) {
        const double r = i % 2 == 0 ? exterior : interior;
        const double a = 3.14159265358979 * i / 6 + 0.1;
        vertices.emplace_back(c + r * std::cos(a), c + r * std::sin(a));
    }
    for (std::int32_t y = 0; y < lado; ++y) {
        for (std::int32_t x = 0; x < lado; ++x) {
            bool dentro = false;
            // j trails i and starts at the last vertex, so the edge that closes the star is tested
            // too.
            for (std::size_t i = 0, j = vertices.size() - 1; i < vertices.size(); j = i++) {
                const auto [xi, yi] = vertices[i];
                const auto [xj, yj] = vertices[j];
                // Even-odd rule: each edge crossed to the right of the pixel flips dentro. The
                // first test lets through only edges whose ends lie on different sides of the row,
                // so yj - yi is never zero in the division.
                if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
                    dentro = !dentro;
            }
            if (dentro) g[static_cast<std::size_t>(y) * lado + x] = 40;
        }
    }
    // The fixed seed puts the specks in the same places on every run, which keeps timings
    // comparable.
    std::mt19937 azar(5);
    for (int i = 0; i < 6; ++i) {
        // With a side of 256 the random part is 0 to 11 and the far offset 243 - 3 = 240, so a
        // speck ends at column 253 at most. A side under 20 would make the modulus zero.
        const std::int32_t sx =
            static_cast<std::int32_t>(azar() % (lado / 20)) + (i % 2) * (lado * 19 / 20 - 3);
        const std::int32_t sy =
            static_cast<std::int32_t>(azar() % (lado / 20)) + (i / 3) * (lado * 19 / 20 - 3);
        for (std::int32_t y = sy; y < sy + 3; ++y)
            for (std::int32_t x = sx; x < sx + 3; ++x)
                g[static_cast<std::size_t>(y) * lado + x] = 40;
    }
    return g;
}

// Owns a temporary folder with the picture and a subfolder for the views, and deletes both at the
// end of its scope. The process number and the side in the name keep simultaneous runs apart.
struct Escenario {
    fs::path carpeta, fichero, vistas;
    explicit Escenario(std::int32_t lado) {
        carpeta = fs::temp_directory_path() /
                  ("trazalia-bench-" + std::to_string(::getpid()) + "-" + std::to_string(lado));
        vistas = carpeta / "vistas";
        fs::create_directories(vistas);
        fichero = carpeta / "silueta.bmp";
        const auto bytes = Bmp(Silueta(lado), lado);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything reads it.
        std::ofstream(fichero, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    ~Escenario() { fs::remove_all(carpeta); }
};

void Analisis(benchmark::State& estado) {
    const auto lado = static_cast<std::int32_t>(estado.range(0));
    const bool conVistas = estado.range(1) != 0;
    Escenario e(lado);
    // The analysis a registration runs with the default settings.
    COpciones opciones;
    opciones.AjustesPorDefecto();
    ParametrosAnalisis p = ParametrosDeOpciones(opciones);
    // Set after the conversion from the options, so these values replace whatever it left in the
    // same fields.
    p.sigma = static_cast<float>(kSigmaPorDefecto);
    p.nombreFichero = "silueta.bmp";
    const std::int32_t v = conVistas ? 1 : 0;
    p.guardarContrastada = p.guardarUmbralizada = p.guardarContorno = p.guardarGrafica = v;
    p.dirVistas = e.vistas.string();
    std::int32_t puntos = 0, longitud = 0;
    for (auto _ : estado) {
        // A fresh object in each iteration keeps loading inside the measured time and carries no
        // result over from the previous one.
        CAnalisis a;
        std::string ancho, alto;
        // A code that tests true is an error; the loop must be left after SkipWithError, as no
        // further iteration is to be measured.
        if (const auto codigo = a.Cargar(e.fichero.string(), ancho, alto)) {
            estado.SkipWithError(MensajeAnalisis(codigo));
            break;
        }
        p.ancho = p.alto = lado;
        if (const auto codigo = a.Analizar(p)) {
            estado.SkipWithError(MensajeAnalisis(codigo));
            break;
        }
        puntos = a.NumPuntos();
        longitud = a.Longitud();
        benchmark::DoNotOptimize(a.Puntos().data());
    }
    // The counters hold the values of the last complete iteration, or zero if none got that far.
    estado.counters["puntos"] = puntos;
    estado.counters["longitud"] = longitud;
}

BENCHMARK(Analisis)
    ->ArgNames({"lado", "vistas"})
    ->Args({256, 0})
    ->Args({256, 1})
    ->Args({1024, 0})
    ->Args({1024, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
