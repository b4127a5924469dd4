/*
 * Cleans a grid in place by repeated passes until one erases nothing or the set of white pixels
 * repeats. Ejecutar drives the passes, RecorrerFila skips groups that cannot change, and Visitar
 * applies the rules to one pixel. Pixel changes go through Cambiar, which keeps the running hash
 * in step with the grid; writing around it would break the cycle test.
 */
#include "analysis/RejillaBN.h"

#include <cstring>
#include <unordered_set>

namespace {

// A well-spread 64-bit value per pixel position (splitmix64); the white set's hash is
// the XOR of the values of its pixels, updated at every change.
std::uint64_t ValorPosicion(std::uint64_t i) {
    std::uint64_t z = i + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// memcpy permits a read at any alignment. Byte order does not matter, since callers compare only
// with all zeros or all ones.
std::uint64_t Palabra(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

class Limpieza {
public:
    // With a limit of 8 or more even a pixel with eight white neighbours is erased, so white
    // interiors may be skipped only below that.
    Limpieza(const RejillaBN& rejilla, std::int32_t numVecinos)
        : r_(rejilla), k_(numVecinos), saltarInteriores_(numVecinos < 8) {}

    void Ejecutar() {
        // The starting picture has hash 0 and is stored first, so returning to it also ends the
        // loop. The insertion fails when a hash was seen before.
        std::unordered_set<std::uint64_t> vistas{huella_};
        while (Pasada() && vistas.insert(huella_).second) {
        }
    }

private:
    // One pass; true when it erased something.
    bool Pasada() {
        borrado_ = false;
        for (std::int32_t y = 0; y < r_.alto; ++y) RecorrerFila(y);
        return borrado_;
    }

    // Groups of eight pixels that are all black, or all white with every neighbour
    // white, cannot change and are stepped over whole.
    void RecorrerFila(std::int32_t y) {
        const std::uint8_t* fila = r_.Fila(y);
        std::int32_t x = 0;
        while (x + 8 <= r_.ancho) {
            // The test is made when the walk arrives, so it sees changes made by earlier pixels
            // and rows.
            if (Palabra(fila + x) != 0 && !(saltarInteriores_ && OchoInteriores(x, y))) {
                for (std::int32_t i = x; i < x + 8; ++i) Visitar(i, y);
            }
            x += 8;
        }
        for (; x < r_.ancho; ++x) Visitar(x, y);
    }

    bool OchoInteriores(std::int32_t x, std::int32_t y) const {
        // The check reads one column on each side and one row above and below, so groups touching
        // the rim are visited pixel by pixel.
        if (x < 1 || x + 8 >= r_.ancho || y < 1 || y + 1 >= r_.alto) return false;
        for (std::int32_t fy = y - 1; fy <= y + 1; ++fy) {
            const std::uint8_t* f = r_.Fila(fy);
            if (Palabra(f + x) != ~std::uint64_t{0} || f[x - 1] != kBlancoBN ||
                f[x + 8] != kBlancoBN) {
                return false;
            }
        }
        return true;
    }

    bool Dentro(std::int32_t x, std::int32_t y) const {
        return x >= 0 && y >= 0 && x < r_.ancho && y < r_.alto;
    }
    bool Blanco(std::int32_t x, std::int32_t y) const {
        return Dentro(x, y) && r_.Fila(y)[x] == kBlancoBN;
    }

    void Cambiar(std::int32_t x, std::int32_t y, std::uint8_t valor) {
        std::uint8_t& b = r_.Fila(y)[x];
        // The hash flips only when whiteness changes. Erasing a pixel and whitening it again
        // applies the same XOR twice and restores the old hash.
        if ((b == kBlancoBN) != (valor == kBlancoBN)) {
            huella_ ^=
                ValorPosicion(static_cast<std::uint64_t>(y) * static_cast<std::uint64_t>(r_.ancho) +
                              static_cast<std::uint64_t>(x));
        }
        b = valor;
    }

    void Blanquear(std::int32_t x, std::int32_t y) {
        if (Dentro(x, y)) Cambiar(x, y, kBlancoBN);
    }

    void Visitar(std::int32_t x, std::int32_t y) {
        if (r_.Fila(y)[x] != kBlancoBN) return;
        // All eight neighbours are read before any write, so one thickening here cannot alter the
        // conditions of the next.
        const bool e = Blanco(x + 1, y), w = Blanco(x - 1, y);
        const bool n = Blanco(x, y + 1), s = Blanco(x, y - 1);
        const bool ne = Blanco(x + 1, y + 1), nw = Blanco(x - 1, y + 1);
        const bool se = Blanco(x + 1, y - 1), sw = Blanco(x - 1, y - 1);
        // With a limit of 1, the end of a line has one white neighbour and is erased, while an
        // inner pixel has two and goes on to the thickening rules.
        if (e + w + n + s + ne + nw + se + sw <= k_) {
            Cambiar(x, y, kNegroBN);
            borrado_ = true;
            return;
        }
        if (w && e && !n && !s) Blanquear(x, y + 1);
        if (n && s && !w && !e) Blanquear(x + 1, y);
        if (ne && !n && !e) Blanquear(x, y + 1);
        if (nw && !n && !w) Blanquear(x, y + 1);
        if (se && !s && !e) Blanquear(x, y - 1);
        if (sw && !s && !w) Blanquear(x, y - 1);
    }

    RejillaBN r_;
    std::int32_t k_;
    bool saltarInteriores_;
    // Set by erasures only, so a pass that merely adds pixels is the last.
    bool borrado_ = false;
    std::uint64_t huella_ = 0;  // relative to the picture as it came in
};

}  // namespace

std::int32_t ContarVecinosBlancos(const RejillaBN& r, std::int32_t x, std::int32_t y) {
    std::int32_t cuenta = 0;
    for (std::int32_t dy = -1; dy <= 1; ++dy) {
        for (std::int32_t dx = -1; dx <= 1; ++dx) {
            const std::int32_t vx = x + dx, vy = y + dy;
            // The bounds are tested before the pixel is read, and the centre is left out.
            if ((dx != 0 || dy != 0) && vx >= 0 && vy >= 0 && vx < r.ancho && vy < r.alto &&
                r.Fila(vy)[vx] == kBlancoBN) {
                ++cuenta;
            }
        }
    }
    return cuenta;
}

void LimpiarRejilla(const RejillaBN& rejilla, std::int32_t numVecinos) {
    Limpieza(rejilla, numVecinos).Ejecutar();
}
