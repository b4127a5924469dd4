/*
 * Computes smoothed first and second derivatives of a point sequence by multiplying spectra
 * instead of convolving directly. DerivarSuavizado packs x and y into one complex sequence,
 * transforms it once, and multiplies it by each kernel's spectrum before transforming back. The
 * kernels are sampled in ConstruirNucleos and their spectra are kept per thread, so consecutive
 * calls with the same scale and length skip that work.
 */
#include "analysis/DerivadasGaussianas.h"

#include <cmath>
#include <complex>

#include "analysis/Fft.h"

namespace {

using Espectro = std::vector<std::complex<double>>;

// Spectra of both kernels for one scale and length. A group analyses all its images
// with one sigma, so each thread keeps the last pair it built.
struct EspectrosNucleos {
    double sigma = 0;
    std::size_t longitud = 0;
    Espectro primera, segunda;
};

Espectro Transformada(const std::vector<double>& valores, const Fft& fft) {
    Espectro espectro(valores.begin(), valores.end());
    fft.Directa(espectro.data());
    return espectro;
}

// The reference points into the calling thread's single slot, so a later call there with another
// scale or length overwrites what it refers to.
const EspectrosNucleos& EspectrosDe(double sigma, std::size_t longitud) {
    thread_local EspectrosNucleos ultimo;
    // NaN never equals itself, so without the second test a NaN scale would rebuild the spectra on
    // every call.
    const bool mismoSigma =
        ultimo.sigma == sigma || (std::isnan(sigma) && std::isnan(ultimo.sigma));
    if (ultimo.longitud != longitud || !mismoSigma) {
        const Fft& fft = Fft::DeLongitud(longitud);
        const NucleosGaussianos nucleos = ConstruirNucleos(sigma, longitud);
        ultimo = {sigma, longitud, Transformada(nucleos.primera, fft),
                  Transformada(nucleos.segunda, fft)};
    }
    return ultimo;
}

// Inverse transform of espectro * nucleo: real part = derivative of x, imaginary
// part = derivative of y (the kernel is real, so the two sequences stay apart).
void Derivar(const Espectro& espectro, const Espectro& nucleo, const Fft& fft,
             std::vector<double>& dx, std::vector<double>& dy) {
    Espectro producto(espectro.size());
    for (std::size_t k = 0; k < espectro.size(); ++k) {
        const double ar = espectro[k].real(), ai = espectro[k].imag();
        const double br = nucleo[k].real(), bi = nucleo[k].imag();
        producto[k] = {ar * br - ai * bi, ar * bi + ai * br};
    }
    fft.Inversa(producto.data());
    for (std::size_t j = 0; j < dx.size(); ++j) {
        dx[j] = producto[j].real();
        dy[j] = producto[j].imag();
    }
}

}  // namespace

std::size_t LongitudConvolucion(std::size_t muestras) {
    std::size_t longitud = 2048;
    while (longitud < muestras) longitud *= 2;
    return longitud;
}

NucleosGaussianos ConstruirNucleos(double sigma, std::size_t longitud) {
    NucleosGaussianos n{std::vector<double>(longitud, 0.0), std::vector<double>(longitud, 0.0)};
    const double norma = std::sqrt(6.2831853) * sigma * sigma * sigma;
    const double dosSigma2 = 2.0 * sigma * sigma;
    const double sigma2 = sigma * sigma;
    // Stopping before longitud / 2 leaves that entry at zero, since lag -L/2 has no positive
    // partner. With length 2048, lag 3 goes to index 3 and lag -3 to index 2045, with the sign
    // flipped in the first kernel only.
    for (std::size_t i = 0; i < longitud / 2; ++i) {
        const double d = static_cast<double>(i);
        const double e = std::exp(-d * d / dosSigma2);
        const double segunda = (d * d / sigma2 - 1.0) * e / norma;
        n.primera[i] = -d * e / norma;
        n.segunda[i] = segunda;
        if (i > 0) {
            n.primera[longitud - i] = d * e / norma;
            n.segunda[longitud - i] = segunda;
        }
    }
    return n;
}

DerivadasContorno DerivarSuavizado(std::span<const float> x, std::span<const float> y,
                                   double sigma) {
    const std::size_t n = x.size();
    const std::size_t longitud = LongitudConvolucion(n);
    const Fft& fft = Fft::DeLongitud(longitud);
    const EspectrosNucleos& nucleos = EspectrosDe(sigma, longitud);

    // 3000 samples in a length of 4096 leave 1096 repeats of the last one at the end; the circular
    // wrap joins them to sample 0.
    Espectro secuencia(longitud, {x[n - 1], y[n - 1]});
    for (std::size_t j = 0; j < n; ++j) secuencia[j] = {x[j], y[j]};
    fft.Directa(secuencia.data());

    DerivadasContorno d{std::vector<double>(n), std::vector<double>(n), std::vector<double>(n),
                        std::vector<double>(n)};
    Derivar(secuencia, nucleos.primera, fft, d.x1, d.y1);
    Derivar(secuencia, nucleos.segunda, fft, d.x2, d.y2);
    return d;
}
