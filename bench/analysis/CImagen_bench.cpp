// Loading a grey silhouette and taking it to a clean black-and-white picture: the grey
// test, palette normalisation, contrast, thresholding, background test and clean-up.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "analysis/BytesLE.h"
#include "analysis/CImagen.h"

namespace {

// An 8-bit grey BMP of a lit ellipse covering about 40 % of a dark background; one
// pixel in eight of each is a grey level off, and a few specks of object grey lie in
// the background and of background in the object.
std::vector<std::uint8_t> Silueta(std::int32_t lado) {
    const std::int32_t paso = (lado + 3) / 4 * 4;
    const std::size_t inicio = 14 + 40 + 1024;
    std::vector<std::uint8_t> f(inicio + static_cast<std::size_t>(paso) * lado);
    f[0] = 'B';
    f[1] = 'M';
    EscribirU32(&f[2], static_cast<std::uint32_t>(f.size()));
    EscribirU32(&f[10], inicio);
    EscribirU32(&f[14], 40);
    EscribirI32(&f[18], lado);
    EscribirI32(&f[22], lado);
    EscribirU16(&f[26], 1);
    EscribirU16(&f[28], 8);
    for (int i = 0; i < 256; ++i) std::memset(&f[54 + 4 * i], i, 3);
    std::mt19937 azar(7);
    const double c = lado / 2.0, a = lado * 0.42, b = lado * 0.30;
    for (std::int32_t y = 0; y < lado; ++y)
        for (std::int32_t x = 0; x < lado; ++x) {
            const double dx = (x - c) / a, dy = (y - c) / b;
            const bool dentro = dx * dx + dy * dy <= 1.0;
            const int ruido = azar() % 8 == 0 ? (azar() % 2 ? 1 : -1) : 0;
            f[inicio + y * paso + x] = static_cast<std::uint8_t>((dentro ? 180 : 40) + ruido);
        }
    for (int i = 0; i < 12; ++i) {
        const std::int32_t x = azar() % lado, y = azar() % lado;
        f[inicio + y * paso + x] = i % 2 ? 183 : 42;
    }
    return f;
}

void BM_Leer(benchmark::State& estado) {
    const auto fichero = Silueta(static_cast<std::int32_t>(estado.range(0)));
    for (auto _ : estado) {
        CImagen imagen;
        benchmark::DoNotOptimize(imagen.Leer(fichero));
    }
}

void BM_LeerYPasarABlancoYNegro(benchmark::State& estado) {
    const auto fichero = Silueta(static_cast<std::int32_t>(estado.range(0)));
    for (auto _ : estado) {
        CImagen imagen;
        imagen.Leer(fichero);
        benchmark::DoNotOptimize(imagen.EsGris256());
        imagen.NormalizarPaleta();
        imagen.Contraste();
        benchmark::DoNotOptimize(imagen.Umbralizar(5));
        if (!imagen.FondoNegro()) imagen.Invertir();
        imagen.Limpiar(2);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_Leer)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LeerYPasarABlancoYNegro)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
