#pragma once
// Radix-2 fast Fourier transform of complex sequences whose length is a power of two.
// A transform object holds the bit-reversal order and the twiddle factors of its
// length; it is immutable after construction, so one object may serve any number of
// threads at once.

#include <complex>
#include <cstddef>
#include <vector>

class Fft {
public:
    // REQUIRES: longitud is a power of two, at least 2.
    explicit Fft(std::size_t longitud);

    // The shared transform of that length, built on first use. Thread-safe; the
    // object lives until the program ends.
    static const Fft& DeLongitud(std::size_t longitud);

    std::size_t Longitud() const { return giros_.size() * 2; }

    // In place: datos[k] = sum over j of datos[j] * exp(-2 pi i j k / n).
    // REQUIRES: datos holds Longitud() values.
    void Directa(std::complex<double>* datos) const;
    // In place, scaled so that Inversa(Directa(x)) gives back x.
    void Inversa(std::complex<double>* datos) const;

private:
    void Transformar(std::complex<double>* datos, double signo) const;

    std::vector<std::size_t> inversionBits_;
    std::vector<std::complex<double>> giros_;
};
