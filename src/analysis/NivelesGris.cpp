// Grey-level operations of CImagen. Every rule is stated per pixel through the palette;
// a pixel's grey value depends only on its index, and writing a grey colour stores its
// value as the index, so each rule becomes a 256-entry table from old index to new index
// applied to the rows in one sweep, giving exactly the per-pixel results.
#include <algorithm>

#include "analysis/CImagen.h"
#include "analysis/Limpieza.h"
#include "analysis/Redondear.h"

const std::array<std::int64_t, 256>& CImagen::ContarIndices() const {
    if (cuentaValida_) return cuentaIndices_;
    // Four interleaved counters avoid stalls on runs of equal bytes.
    std::array<std::array<std::int64_t, 256>, 4> parciales{};
    const std::int32_t ancho = Ancho();
    for (std::int32_t y = 0; y < Alto(); ++y) {
        const std::uint8_t* fila = Fila(y);
        std::int32_t x = 0;
        for (; x + 4 <= ancho; x += 4) {
            ++parciales[0][fila[x]];
            ++parciales[1][fila[x + 1]];
            ++parciales[2][fila[x + 2]];
            ++parciales[3][fila[x + 3]];
        }
        for (; x < ancho; ++x) ++parciales[0][fila[x]];
    }
    cuentaIndices_.fill(0);
    for (const auto& p : parciales)
        for (int i = 0; i < 256; ++i) cuentaIndices_[i] += p[i];
    cuentaValida_ = true;
    return cuentaIndices_;
}

std::array<std::uint8_t, 256> CImagen::GrisPorIndice() const {
    std::array<std::uint8_t, 256> gris{};
    for (int i = 0; i < 256; ++i) gris[i] = Paleta(i).azul;
    return gris;
}

void CImagen::ConstruirHistograma() {
    const auto& cuenta = ContarIndices();
    const auto gris = GrisPorIndice();
    histograma_.fill(0);
    for (int i = 0; i < 256; ++i) histograma_[gris[i]] += cuenta[i];
}

// The counts follow the table too, so the next operation need not count again.
void CImagen::AplicarTabla(const std::array<std::uint8_t, 256>& nuevoIndice) {
    bool identidad = true;
    for (int i = 0; i < 256 && identidad; ++i) identidad = nuevoIndice[i] == i;
    if (identidad) return;
    const bool contada = cuentaValida_;
    std::array<std::int64_t, 256> cuenta{};
    for (int i = 0; i < 256; ++i) cuenta[nuevoIndice[i]] += cuentaIndices_[i];
    const std::int32_t ancho = Ancho();
    for (std::int32_t y = 0; y < Alto(); ++y) {
        std::uint8_t* fila = Fila(y);
        for (std::int32_t x = 0; x < ancho; ++x) fila[x] = nuevoIndice[fila[x]];
    }
    cuentaIndices_ = cuenta;
    cuentaValida_ = contada;
}

// The rejilla only writes through its pointer in LimpiarRejilla, which Limpiar calls on a
// non-const image.
RejillaByN CImagen::Rejilla() const {
    return {const_cast<std::uint8_t*>(Fila(0)), Ancho(), Alto(), BytesPorFila()};
}

TablaBlancos CImagen::Blancos() const {
    const auto gris = GrisPorIndice();
    TablaBlancos blancos{};
    for (int i = 0; i < 256; ++i) blancos[i] = gris[i] == 255;
    return blancos;
}

bool CImagen::EsGris256() const {
    if (!EsGris8Bits()) return false;
    const auto& cuenta = ContarIndices();
    for (int i = 0; i < 256; ++i) {
        const ColorPaleta c = Paleta(i);
        if (cuenta[i] > 0 && (c.azul != c.verde || c.verde != c.rojo)) return false;
    }
    return true;
}

void CImagen::NormalizarPaleta() {
    if (!EsGris8Bits()) return;
    // A colour that is not grey keeps its blue byte, which is what it reads as.
    const auto gris = GrisPorIndice();
    for (int i = 0; i < 256; ++i) {
        const auto g = static_cast<std::uint8_t>(i);
        std::uint8_t* e = &bloque_[54 + 4 * static_cast<std::size_t>(i)];
        e[0] = e[1] = e[2] = g;
        e[3] = 0;
    }
    AplicarTabla(gris);
}

bool CImagen::Contraste() {
    if (!EsGris8Bits()) return true;
    ConstruirHistograma();
    int bajo = 0, alto = 255;
    while (bajo < 255 && histograma_[bajo] == 0) ++bajo;
    while (alto > 0 && histograma_[alto] == 0) --alto;
    if (bajo >= alto) return true;
    const double escala = 255.0 / (alto - bajo);
    const double desplazamiento = -(bajo * escala);
    const auto gris = GrisPorIndice();
    std::array<std::uint8_t, 256> nuevo{};
    for (int i = 0; i < 256; ++i) nuevo[i] = RedondearByte(gris[i] * escala + desplazamiento);
    AplicarTabla(nuevo);
    return true;
}

bool CImagen::Umbralizar(std::int32_t margen) {
    if (!EsGris8Bits()) return false;
    ConstruirHistograma();
    int moda = 0;
    for (int v = 1; v < 256; ++v)
        if (histograma_[v] > histograma_[moda]) moda = v;
    if (static_cast<double>(histograma_[moda]) < Alto() * 0.5 * Ancho()) return false;
    const auto gris = GrisPorIndice();
    const std::int64_t desde = std::int64_t{moda} - margen, hasta = std::int64_t{moda} + margen;
    std::array<std::uint8_t, 256> nuevo{};
    for (int i = 0; i < 256; ++i) nuevo[i] = (gris[i] < desde || gris[i] > hasta) ? 255 : 0;
    AplicarTabla(nuevo);
    return true;
}

bool CImagen::FondoNegro() {
    if (!EsGris8Bits()) return true;
    const auto gris = GrisPorIndice();
    const std::int32_t ancho = Ancho(), alto = Alto();
    auto blancas = [&](std::int32_t y, std::int32_t desde, std::int32_t hasta) {
        std::int64_t n = 0;
        for (std::int32_t x = desde; x <= hasta; ++x) n += gris[Fila(y)[x]] == 255;
        return n;
    };
    std::int64_t borde = blancas(0, 0, ancho - 1);
    if (alto > 1) borde += blancas(alto - 1, 0, ancho - 1);
    for (std::int32_t y = 1; y + 1 < alto; ++y) {
        borde += blancas(y, 0, 0);
        if (ancho > 1) borde += blancas(y, ancho - 1, ancho - 1);
    }
    return borde <= std::int64_t{ancho} + alto;
}

void CImagen::Invertir() {
    if (!EsGris8Bits()) return;
    const auto gris = GrisPorIndice();
    std::array<std::uint8_t, 256> nuevo{};
    for (int i = 0; i < 256; ++i) nuevo[i] = gris[i] == 0 ? 255 : 0;
    AplicarTabla(nuevo);
}

bool CImagen::Limpiar(std::int32_t numVecinos) {
    if (!EsGris8Bits()) return true;
    cuentaValida_ = false;
    LimpiarRejilla(Rejilla(), numVecinos, Blancos());
    return true;
}

std::int32_t CImagen::ContarVecinos(std::int32_t x, std::int32_t y) const {
    if (!EsGris8Bits()) return 0;
    return ContarVecinosRejilla(Rejilla(), x, y, Blancos());
}
