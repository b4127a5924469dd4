#include "analysis/CContorno.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "analysis/BusquedaCierre.h"
#include "analysis/Limpieza.h"

namespace {

constexpr std::uint8_t kBlanco = 255;
constexpr std::uint8_t kNegro = 0;

// The last resort against pictures made to be slow: each search is linear in the
// buffer, but a picture of noise may need one search per white pixel. The budget counts
// candidates examined (about eight per boundary sample) and a pass of the clean-up per
// discarded blob; ordinary pictures use a small fraction of it.
constexpr std::int64_t kPresupuestoTrazado = std::int64_t{1} << 26;

std::int64_t RaizEntera(std::int64_t v) {
    auto r = static_cast<std::int64_t>(std::sqrt(static_cast<double>(v)));
    while (r * r > v) --r;
    while ((r + 1) * (r + 1) <= v) ++r;
    return r;
}

// In blocks small enough for a byte-wide counter, which the compiler keeps in vectors.
std::int64_t ContarBlancos(std::span<const std::uint8_t> buffer) {
    std::int64_t total = 0;
    for (std::size_t inicio = 0; inicio < buffer.size(); inicio += 255) {
        const std::size_t fin = std::min(buffer.size(), inicio + 255);
        std::uint8_t bloque = 0;
        for (std::size_t i = inicio; i < fin; ++i) bloque += buffer[i] == kBlanco;
        total += bloque;
    }
    return total;
}

}  // namespace

std::int64_t CContorno::LongitudMinimaPara(std::int64_t blancos) {
    if (blancos < 5) return 1;
    return 4 * ((RaizEntera(2 * blancos) - 1) / 2);
}

void CContorno::Preparar(std::span<const std::uint8_t> buffer, std::int32_t ancho,
                         std::int32_t alto, std::int32_t numVecinos) {
    ancho_ = ancho;
    alto_ = alto;
    numVecinos_ = numVecinos;
    blancos_ = ContarBlancos(buffer);
    longitudMinima_ = LongitudMinimaPara(blancos_);
    contorno_ = CListaPuntos();
}

CContorno::Resultado CContorno::Trazar(std::span<std::uint8_t> buffer) {
    contorno_ = CListaPuntos();
    BusquedaCierre busqueda(buffer.data(), ancho_, alto_);
    const std::int64_t pixeles = static_cast<std::int64_t>(buffer.size());
    const std::int64_t presupuestoTrazado = kPresupuestoTrazado + 16 * pixeles;
    trabajo_ = 0;
    std::size_t desde = 0;
    while (trabajo_ <= presupuestoTrazado) {
        const auto* blanco = static_cast<const std::uint8_t*>(
            std::memchr(buffer.data() + desde, kBlanco, buffer.size() - desde));
        if (blanco == nullptr) break;
        const auto indice = static_cast<std::size_t>(blanco - buffer.data());
        const Punto inicio{static_cast<std::int32_t>(indice % static_cast<std::size_t>(ancho_)),
                           static_cast<std::int32_t>(indice / static_cast<std::size_t>(ancho_))};
        const bool cerrado = busqueda.Buscar(inicio);
        trabajo_ += busqueda.Trabajo();
        if (cerrado && busqueda.Camino().Cuenta() >= longitudMinima_) {
            contorno_ = busqueda.Camino();
            break;
        }
        // The clean-up after a blob may bring back pixels before this start.
        desde = indice + 1;
        if (cerrado) {
            DescartarMancha(buffer, busqueda.Camino());
            desde = 0;
        }
        buffer[indice] = kNegro;
    }
    // A closed path holds the start pixel at both ends.
    contorno_.Eliminar(contorno_.Cuenta() - 1);
    return contorno_.Cuenta() == 0 ? kSinContorno : kExito;
}

void CContorno::DescartarMancha(std::span<std::uint8_t> buffer, const CListaPuntos& camino) {
    for (std::int64_t i = 0; i + 1 < camino.Cuenta(); ++i) {
        const Punto p = camino[i];
        buffer[static_cast<std::size_t>(p.y) * static_cast<std::size_t>(ancho_) +
               static_cast<std::size_t>(p.x)] = kNegro;
    }
    LimpiarRejilla(RejillaByN{buffer.data(), ancho_, alto_, ancho_}, numVecinos_);
    // Each pass reads every pixel; charge one pass against the trace's budget.
    trabajo_ += static_cast<std::int64_t>(buffer.size()) / 8 + 1;
}
