/*
 * Cleans a black and white picture in place by repeated sweeps that erase poorly connected white
 * pixels and thicken thin joints. LimpiarRejilla picks a test for white and runs the passes; each
 * visit reads the eight neighbours as a bit mask and decides from it. All writes go through
 * Cambiar, which keeps the clock, the log and the running hash in step with the picture. Row
 * skipping relies on the clock, and the detection of repeated pictures on the hash and the log.
 */
#include "analysis/Limpieza.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Neighbour bits, in the order in which they are counted.
enum Vecino : unsigned { kE = 1, kNE = 2, kN = 4, kNW = 8, kW = 16, kSW = 32, kS = 64, kSE = 128 };

// Entry i is the offset for neighbour bit 1 << i, so these tables must keep the order of the
// Vecino bits. North is y + 1.
constexpr int kDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int kDy[8] = {0, 1, 1, 1, 0, -1, -1, -1};

// White neighbours in a neighbour mask (no hardware popcount is assumed).
constexpr std::array<std::uint8_t, 256> kBitsEnMascara = [] {
    std::array<std::uint8_t, 256> t{};
    // b &= b - 1 clears the lowest set bit, so m = 11 goes 11, 10, 8, 0 and counts three.
    for (unsigned m = 0; m < 256; ++m)
        for (unsigned b = m; b != 0; b &= b - 1) ++t[m];
    return t;
}();

// The usual buffer: white is 255, found fast with memchr.
struct Solo255 {
    bool operator()(std::uint8_t v) const { return v == 255; }
    std::int32_t Siguiente(const std::uint8_t* fila, std::int32_t x, std::int32_t ancho) const {
        const void* p = std::memchr(fila + x, 255, static_cast<std::size_t>(ancho - x));
        return p ? static_cast<std::int32_t>(static_cast<const std::uint8_t*>(p) - fila) : ancho;
    }
    // Pixels from x on whose eight neighbours are all white: their visit does nothing
    // and changes nothing, so they can be passed over. Checks eight columns (x - 1 ..
    // x + 6) of the three rows at a time. REQUIRES: 0 < y < alto - 1.
    std::int32_t InterioresDesde(const RejillaByN& r, std::int32_t x, std::int32_t y) const {
        std::int32_t saltados = 0;
        const std::uint8_t* centro = r.datos + y * r.paso;
        while (x + saltados >= 1 && x + saltados + 7 <= r.ancho) {
            const std::uint8_t* p = centro + x + saltados - 1;
            if (!TodoBlanco(p - r.paso) || !TodoBlanco(p) || !TodoBlanco(p + r.paso)) break;
            // Eight white columns x - 1 .. x + 6 prove only x .. x + 5 to be surrounded, as x + 6
            // would also need column x + 7; hence a step of 6 and not 8.
            saltados += 6;
        }
        return saltados;
    }
    static bool TodoBlanco(const std::uint8_t* p) {
        std::uint64_t v;
        // The copy allows a load from any alignment, which a cast pointer would not.
        std::memcpy(&v, p, sizeof v);
        return v == ~std::uint64_t{0};
    }
};

// Holds a reference, so the table must outlive this object and the cleaning run that copies it.
struct PorTabla {
    const TablaBlancos& blancos;
    bool operator()(std::uint8_t v) const { return blancos[v]; }
    std::int32_t Siguiente(const std::uint8_t* fila, std::int32_t x, std::int32_t ancho) const {
        while (x < ancho && !blancos[fila[x]]) ++x;
        return x;
    }
    std::int32_t InterioresDesde(const RejillaByN&, std::int32_t, std::int32_t) const { return 0; }
};

template <class EsBlanco>
unsigned LeerVecinos(const RejillaByN& r, std::int32_t x, std::int32_t y, EsBlanco blanco) {
    unsigned mascara = 0;
    const std::uint8_t* p = r.datos + y * r.paso + x;
    // Away from the border all eight reads lie inside the grid; the loop below handles border
    // pixels, leaving the bits of outside neighbours at 0.
    if (x > 0 && y > 0 && x + 1 < r.ancho && y + 1 < r.alto) {
        const std::ptrdiff_t paso = r.paso;
        mascara = (blanco(p[1]) ? kE : 0u) | (blanco(p[paso + 1]) ? kNE : 0u) |
                  (blanco(p[paso]) ? kN : 0u) | (blanco(p[paso - 1]) ? kNW : 0u) |
                  (blanco(p[-1]) ? kW : 0u) | (blanco(p[-paso - 1]) ? kSW : 0u) |
                  (blanco(p[-paso]) ? kS : 0u) | (blanco(p[-paso + 1]) ? kSE : 0u);
        return mascara;
    }
    for (int i = 0; i < 8; ++i) {
        const std::int32_t vx = x + kDx[i], vy = y + kDy[i];
        if (vx < 0 || vy < 0 || vx >= r.ancho || vy >= r.alto) continue;
        if (blanco(p[kDy[i] * r.paso + kDx[i]])) mascara |= 1u << i;
    }
    return mascara;
}

bool Tiene(unsigned mascara, unsigned bits) { return (mascara & bits) == bits; }
bool Ninguno(unsigned mascara, unsigned bits) { return (mascara & bits) == 0; }

// Runs the passes. Besides the picture it keeps, per row, when it last changed and when
// its last visit began: a row whose neighbourhood has not changed since then would do
// exactly what it did before, nothing, so it is skipped. A hash of the changes since the
// start, checked against a log of the changes, tells when a pass ends on a picture
// already seen.
template <class EsBlanco>
class Limpieza {
public:
    Limpieza(const RejillaByN& r, std::int32_t k, EsBlanco blanco)
        : r_(r), k_(k), blanco_(blanco), ultimoCambio_(r.alto, 0), inicioVisita_(r.alto, 0) {}

    void Ejecutar() {
        huellas_.push_back(0);
        finesPasada_.push_back(0);
        // A pass that erases nothing ends the run even if it whitened pixels. The hash is stored
        // only after the check, or the current picture would match itself.
        while (Pasada() && !EstadoYaVisto()) {
            huellas_.push_back(huella_);
            finesPasada_.push_back(registro_.size());
        }
    }

private:
    // One logged write: the position as y * ancho + x and the value just before it. The value
    // after it isn't needed, because the comparison reads the picture itself.
    struct Cambio {
        std::size_t posicion;
        std::uint8_t antes;
    };

    bool Pasada() {
        bool borrado = false;
        for (std::int32_t y = 0; y < r_.alto; ++y) {
            if (FilaEstable(y)) continue;
            // Taken before the visit, so changes the visit itself makes count as later. With
            // reloj_ at 10 this stores 11, and the next write is stamped 11, which makes the row
            // unstable for the next pass.
            inicioVisita_[y] = reloj_ + 1;
            const bool interior = y > 0 && y + 1 < r_.alto;
            const std::uint8_t* fila = r_.datos + y * r_.paso;
            // The search reads the live row, so a pixel whitened at x + 1 by this visit is itself
            // visited in the same pass.
            for (std::int32_t x = blanco_.Siguiente(fila, 0, r_.ancho); x < r_.ancho;
                 x = blanco_.Siguiente(fila, x + 1, r_.ancho)) {
                if (interior) x += blanco_.InterioresDesde(r_, x, y);
                if (x < r_.ancho && blanco_(fila[x])) borrado |= VisitarBlanco(x, y);
            }
        }
        return borrado;
    }

    bool FilaEstable(std::int32_t y) const {
        if (inicioVisita_[y] == 0) return false;
        const std::int32_t desde = std::max(0, y - 1), hasta = std::min(r_.alto - 1, y + 1);
        for (std::int32_t f = desde; f <= hasta; ++f)
            if (ultimoCambio_[f] >= inicioVisita_[y]) return false;
        return true;
    }

    // Returns true when the pixel was erased.
    bool VisitarBlanco(std::int32_t x, std::int32_t y) {
        // The mask is read once, so the joint rules below all judge the neighbourhood as it was
        // before this visit whitened anything.
        const unsigned v = LeerVecinos(r_, x, y, blanco_);
        // Erasing comes before thickening: a pixel with only W and E white is erased when k_ is 2,
        // but with k_ at 1 it survives and gets (x, y + 1) whitened.
        if (kBitsEnMascara[v] <= k_) {
            Cambiar(x, y, 0);
            return true;
        }
        if (v == 0xFF) return false;
        if (Tiene(v, kW | kE) && Ninguno(v, kN | kS)) Blanquear(x, y + 1);
        if (Tiene(v, kN | kS) && Ninguno(v, kW | kE)) Blanquear(x + 1, y);
        // A diagonal neighbour with both cells between black touches only at a corner. Whitening
        // the cell above or below this pixel gives the two a path along edges.
        if (Tiene(v, kNE) && Ninguno(v, kN | kE)) Blanquear(x, y + 1);
        if (Tiene(v, kNW) && Ninguno(v, kN | kW)) Blanquear(x, y + 1);
        if (Tiene(v, kSE) && Ninguno(v, kS | kE)) Blanquear(x, y - 1);
        if (Tiene(v, kSW) && Ninguno(v, kS | kW)) Blanquear(x, y - 1);
        return false;
    }

    void Blanquear(std::int32_t x, std::int32_t y) {
        // No test for x < 0 is needed, as the callers pass their own x or x + 1.
        if (x < r_.ancho && y >= 0 && y < r_.alto) Cambiar(x, y, 255);
    }

    void Cambiar(std::int32_t x, std::int32_t y, std::uint8_t valor) {
        std::uint8_t& pixel = r_.datos[y * r_.paso + x];
        // A write that changes nothing must not advance the clock, or rows would look changed and
        // be visited again.
        if (pixel == valor) return;
        const std::size_t posicion = static_cast<std::size_t>(y) * r_.ancho + x;
        registro_.push_back({posicion, pixel});
        // XOR takes out the old value's share and puts in the new one, so changing a pixel from 0
        // to 255 and back restores the earlier hash.
        huella_ ^= Huella(posicion, pixel) ^ Huella(posicion, valor);
        pixel = valor;
        ultimoCambio_[y] = ++reloj_;
    }

    static std::uint64_t Huella(std::size_t posicion, std::uint8_t valor) {
        // Multiplying by 256 gives each position and value its own number: position 3 with 255
        // makes 1023, position 4 with 0 makes 1024.
        std::uint64_t z = posicion * 256 + valor + 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    bool EstadoYaVisto() const {
        for (std::size_t q = 0; q < huellas_.size(); ++q)
            if (huellas_[q] == huella_ && IgualQueAlFinalDe(q)) return true;
        return false;
    }

    // Every pixel changed since pass q ended holds again the value it had then.
    bool IgualQueAlFinalDe(std::size_t q) const {
        std::vector<Cambio> desde(registro_.begin() + static_cast<std::ptrdiff_t>(finesPasada_[q]),
                                  registro_.end());
        // Stability keeps the writes to one position in time order, so the first of each group
        // holds the value from the end of pass q, and the loop skips the rest.
        std::stable_sort(desde.begin(), desde.end(),
                         [](const Cambio& a, const Cambio& b) { return a.posicion < b.posicion; });
        for (std::size_t i = 0; i < desde.size(); ++i) {
            if (i > 0 && desde[i].posicion == desde[i - 1].posicion) continue;
            const std::size_t p = desde[i].posicion;
            // Positions are packed by ancho while rows in memory are paso apart: with ancho 10, p
            // = 23 is row 2, column 3.
            const std::uint8_t ahora =
                r_.datos[static_cast<std::ptrdiff_t>(p / r_.ancho) * r_.paso + p % r_.ancho];
            if (ahora != desde[i].antes) return false;
        }
        return true;
    }

    RejillaByN r_;
    std::int32_t k_;
    EsBlanco blanco_;
    std::uint64_t reloj_ = 0;
    std::vector<std::uint64_t> ultimoCambio_;
    std::vector<std::uint64_t> inicioVisita_;
    std::vector<Cambio> registro_;
    std::uint64_t huella_ = 0;
    std::vector<std::uint64_t> huellas_;
    // Log length at the end of each pass, index for index with huellas_; entry 0 is the starting
    // picture.
    std::vector<std::size_t> finesPasada_;
};

bool EsSolo255(const TablaBlancos& blancos) { return blancos == BlancoSolo255(); }

}  // namespace

TablaBlancos BlancoSolo255() {
    TablaBlancos t{};
    t[255] = true;
    return t;
}

std::int32_t ContarVecinosRejilla(const RejillaByN& rejilla, std::int32_t x, std::int32_t y,
                                  const TablaBlancos& blancos) {
    return kBitsEnMascara[LeerVecinos(rejilla, x, y, PorTabla{blancos})];
}

void LimpiarRejilla(const RejillaByN& rejilla, std::int32_t numVecinos,
                    const TablaBlancos& blancos) {
    // A negative height would otherwise turn into a huge vector size in the constructor.
    if (rejilla.ancho <= 0 || rejilla.alto <= 0) return;
    if (EsSolo255(blancos))
        Limpieza<Solo255>(rejilla, numVecinos, Solo255{}).Ejecutar();
    else
        Limpieza<PorTabla>(rejilla, numVecinos, PorTabla{blancos}).Ejecutar();
}
