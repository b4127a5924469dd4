/*
 * Runs an in-place transform in two stages: values are put in bit-reversed order, then merged by
 * butterflies over blocks of doubling size. Both directions share Transformar and one table of
 * factors; the inverse conjugates them and scales afterwards. DeLongitud hands out one cached
 * object per length.
 */
#include "analysis/Fft.h"

#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>
#include <utility>

Fft::Fft(std::size_t longitud) : inversionBits_(longitud), giros_(longitud / 2) {
    std::size_t bits = 0;
    while ((std::size_t{1} << bits) < longitud) ++bits;
    for (std::size_t i = 0; i < longitud; ++i) {
        std::size_t r = 0;
        // Bit b moves to place bits - 1 - b: for length 8, index 3 (011) maps to 6 (110).
        for (std::size_t b = 0; b < bits; ++b) r |= ((i >> b) & 1u) << (bits - 1 - b);
        inversionBits_[i] = r;
    }
    // Each factor straight from cos/sin: a recurrence would drift on long transforms.
    for (std::size_t k = 0; k < giros_.size(); ++k) {
        const double angulo =
            -2.0 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(longitud);
        giros_[k] = {std::cos(angulo), std::sin(angulo)};
    }
}

const Fft& Fft::DeLongitud(std::size_t longitud) {
    static std::mutex mutex;
    static std::map<std::size_t, std::unique_ptr<const Fft>> cache;
    std::lock_guard<std::mutex> cerrojo(mutex);
    auto& fft = cache[longitud];
    // Building under the lock keeps two threads from making the same length twice.
    if (!fft) fft = std::make_unique<const Fft>(longitud);
    return *fft;
}

void Fft::Directa(std::complex<double>* datos) const { Transformar(datos, 1.0); }

void Fft::Inversa(std::complex<double>* datos) const {
    Transformar(datos, -1.0);
    const double escala = 1.0 / static_cast<double>(Longitud());
    for (std::size_t i = 0; i < Longitud(); ++i) datos[i] *= escala;
}

// signo = -1 conjugates the twiddles (inverse direction). The butterflies multiply
// by hand: std::complex's operator* guards against infinities and is several times
// slower.
void Fft::Transformar(std::complex<double>* datos, double signo) const {
    const std::size_t n = Longitud();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = inversionBits_[i];
        // Each pair is met twice; without i < j the second meeting would undo the first swap.
        if (i < j) std::swap(datos[i], datos[j]);
    }
    for (std::size_t mitad = 1; mitad < n; mitad *= 2) {
        // With n = 8 and mitad = 2, paso is 2 and the factors used are giros_[0] and giros_[2].
        const std::size_t paso = n / (2 * mitad);
        for (std::size_t bloque = 0; bloque < n; bloque += 2 * mitad) {
            for (std::size_t k = 0; k < mitad; ++k) {
                const double wr = giros_[k * paso].real();
                const double wi = signo * giros_[k * paso].imag();
                std::complex<double>& a = datos[bloque + k];
                std::complex<double>& b = datos[bloque + k + mitad];
                const double tr = wr * b.real() - wi * b.imag();
                const double ti = wr * b.imag() + wi * b.real();
                // b is written first because it needs the old a; tr and ti already hold the old b.
                b = {a.real() - tr, a.imag() - ti};
                a = {a.real() + tr, a.imag() + ti};
            }
        }
    }
}
