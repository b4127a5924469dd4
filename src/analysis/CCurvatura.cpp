#include "analysis/CCurvatura.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "analysis/DerivadasGaussianas.h"
#include "analysis/Redondear.h"

// fmod is the exact remainder of subtracting whole multiples of pi. Where the smoothed
// curve stands still (0 / 0, or an overflowing quotient) there is no curvature to speak
// of, and 0 keeps that sample out of every stretch.
double CCurvatura::Plegar(double k) {
    if (std::fabs(k) > kPi) k = std::fmod(k, kPi);
    return std::isfinite(k) ? k : 0.0;
}

CCurvatura::Resultado CCurvatura::Calcular(std::span<const float> x, std::span<const float> y,
                                           double sigma, std::int32_t maxPuntos,
                                           std::int32_t umbralCurvInferior,
                                           std::int32_t umbralCurvSuperior, std::int32_t inicio) {
    return Segmentar(CurvaturaSuavizada(x, y, sigma, inicio), maxPuntos, umbralCurvInferior,
                     umbralCurvSuperior);
}

CCurvatura::Resultado CCurvatura::Segmentar(std::vector<double> curvatura, std::int32_t maxPuntos,
                                            std::int32_t umbralCurvInferior,
                                            std::int32_t umbralCurvSuperior) {
    umbralInferior_ = umbralCurvInferior * (-kPi) / 100.0;
    umbralSuperior_ = umbralCurvSuperior * kPi / 100.0;
    numPuntos_ = 0;
    curvatura_ = std::move(curvatura);
    if (curvatura_.empty()) return kSinRegiones;
    const Resultado resultado = Regiones(maxPuntos);
    if (resultado == kExito) Medir();
    return resultado;
}

std::vector<double> CCurvatura::CurvaturaSuavizada(std::span<const float> x,
                                                   std::span<const float> y, double sigma,
                                                   std::int32_t inicio) {
    const DerivadasContorno d = DerivarSuavizado(x, y, sigma);
    const std::size_t n = x.size();
    std::vector<double> curvatura(n, 0.0);
    // Entry i of the input is contour sample (i + inicio) mod n.
    for (std::size_t i = 0; i < n; ++i) {
        const double numerador = d.x1[i] * d.y2[i] - d.y1[i] * d.x2[i];
        const double rapidez2 = d.x1[i] * d.x1[i] + d.y1[i] * d.y1[i];
        curvatura[(i + static_cast<std::size_t>(inicio)) % n] =
            Plegar(numerador / std::pow(rapidez2, 1.5));
    }
    return curvatura;
}

// One pass over the samples with three states. A stretch already high (or low) at
// sample 0 is marked inicio = -1 in record 0, to be joined with a stretch still open
// at the end.
CCurvatura::Resultado CCurvatura::Regiones(std::int32_t maxPuntos) {
    enum class Estado { kNeutro, kAlto, kBajo };
    const std::int32_t n = Muestras();
    // At most one stretch per sample (plus the open one), whatever maxPuntos says.
    const std::int32_t capacidad = std::min(std::max(maxPuntos, 1), n) + 1;
    puntos_.assign(static_cast<std::size_t>(capacidad), PuntoCaracteristico{});

    Estado estado = Estado::kNeutro;
    if (EsAlta(curvatura_[0]) || EsBaja(curvatura_[0])) {
        puntos_[0].inicio = -1;
        puntos_[0].signo = EsAlta(curvatura_[0]) ? 0 : 1;
        estado = EsAlta(curvatura_[0]) ? Estado::kAlto : Estado::kBajo;
    }
    std::int32_t regiones = 0;
    for (std::int32_t j = 0; j < n; ++j) {
        const double v = curvatura_[static_cast<std::size_t>(j)];
        if (estado == Estado::kNeutro && (EsAlta(v) || EsBaja(v))) {
            if (regiones >= maxPuntos) return kDemasiadasRegiones;
            PuntoCaracteristico& r = puntos_[static_cast<std::size_t>(regiones)];
            r.inicio = j;
            r.fin = -1;
            r.signo = EsAlta(v) ? 0 : 1;
            estado = EsAlta(v) ? Estado::kAlto : Estado::kBajo;
        } else if ((estado == Estado::kAlto && !EsAlta(v)) ||
                   (estado == Estado::kBajo && !EsBaja(v))) {
            puntos_[static_cast<std::size_t>(regiones)].fin = j - 1;
            estado = Estado::kNeutro;
            ++regiones;
        }
    }
    CerrarUltimaRegion(regiones);
    numPuntos_ = regiones;
    // Only reachable with maxPuntos <= 0: the stretch open at sample 0 is never
    // counted against the limit while it is scanned.
    if (numPuntos_ > 0 && numPuntos_ > maxPuntos) {
        numPuntos_ = 0;
        return kDemasiadasRegiones;
    }
    return numPuntos_ == 0 ? kSinRegiones : kExito;
}

// A stretch still open after the last sample either continues into the one open at
// sample 0 (they are one stretch around the contour's end) or ends at n - 1.
void CCurvatura::CerrarUltimaRegion(std::int32_t& regiones) {
    PuntoCaracteristico& primera = puntos_[0];
    PuntoCaracteristico& ultima = puntos_[static_cast<std::size_t>(regiones)];
    if (ultima.inicio == 0 && ultima.fin == 0) {
        if (primera.inicio == -1) primera.inicio = 0;
    } else if (ultima.fin == -1) {
        if (primera.inicio == -1) {
            primera.inicio = ultima.inicio;
            ultima = PuntoCaracteristico{};
        } else {
            ultima.fin = Muestras() - 1;
            ++regiones;
        }
    }
}

void CCurvatura::Medir() {
    const std::int32_t n = Muestras();
    for (PuntoCaracteristico& p : Puntos()) {
        p.indice = Extremo(p);
        p.curvatura =
            Redondear(std::fabs(curvatura_[static_cast<std::size_t>(p.indice)] * 100 / kPi));
    }
    auto puntos = Puntos();
    for (std::size_t r = 0; r < puntos.size(); ++r) {
        PuntoCaracteristico& p = puntos[r];
        const PuntoCaracteristico& siguiente = puntos[(r + 1) % puntos.size()];
        p.distanciaReal = Separacion(p.indice, siguiente.indice);
        p.distancia = Redondear(p.distanciaReal * 100.0 / n);
    }
}

// The sample of largest curvature of a convex stretch (smallest of a concave one);
// the first one met wins a tie.
std::int32_t CCurvatura::Extremo(const PuntoCaracteristico& region) const {
    if (region.inicio == region.fin) return region.inicio;
    const std::int32_t n = Muestras();
    const bool convexa = region.signo == 0;
    double extremo = convexa ? -kPi : kPi;
    std::int32_t indice = region.inicio;
    for (std::int32_t j = region.inicio;; j = (j + 1) % n) {
        const double v = curvatura_[static_cast<std::size_t>(j)];
        if (convexa ? v > extremo : v < extremo) {
            extremo = v;
            indice = j;
        }
        if (j == region.fin) break;
    }
    return indice;
}

std::int32_t CCurvatura::Separacion(std::int32_t a, std::int32_t b) const {
    return a < b ? b - a : b + Muestras() - a;
}

std::optional<std::int32_t> CCurvatura::BuscarInicio(std::int32_t ventana) const {
    const std::int64_t n = Muestras();
    const std::int64_t h = (ventana - 1) / 2;
    for (std::int64_t s = ventana; s < n; ++s) {
        bool neutra = true;
        for (std::int64_t j = s - h; j <= s + h && neutra; ++j) {
            neutra = EsNeutra(curvatura_[static_cast<std::size_t>(((j % n) + n) % n)]);
        }
        if (neutra) return static_cast<std::int32_t>(s);
    }
    return std::nullopt;
}
