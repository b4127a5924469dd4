#pragma once
// Curvature of every contour sample after Gaussian smoothing, and the characteristic
// points: one per stretch of the contour whose curvature stays at or beyond a
// threshold (convex at or above the upper one, concave at or below the lower one).
//
// Curvature is in radians per pixel of contour length, folded into -pi .. pi; the
// thresholds are given in percent of pi.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "analysis/PuntoCaracteristico.h"

class CCurvatura {
public:
    enum Resultado : std::int32_t { kExito = 0, kDemasiadasRegiones = 1, kSinRegiones = 2 };

    // The pi the stored values are measured in.
    static constexpr double kPi = 3.14159265;

    // Replaces everything this object held. x and y are the contour's columns and
    // height-minus-rows, given from contour sample `inicio` on (entry i is sample
    // (i + inicio) mod n); curvature and points are reported in the contour's own
    // sample order. Returns kDemasiadasRegiones when more than maxPuntos stretches
    // exist (also when maxPuntos <= 0 and any stretch exists), kSinRegiones when there
    // is none. A sample whose curvature is undefined (the smoothed curve does not
    // move there) counts as curvature 0.
    // REQUIRES: x.size() == y.size() > 0, 0 <= inicio < x.size().
    Resultado Calcular(std::span<const float> x, std::span<const float> y, double sigma,
                       std::int32_t maxPuntos, std::int32_t umbralCurvInferior,
                       std::int32_t umbralCurvSuperior, std::int32_t inicio);

    // Steps after the curvature: segments the given curvatures (in contour order) and
    // measures the points; the same results as Calcular.
    Resultado Segmentar(std::vector<double> curvatura, std::int32_t maxPuntos,
                        std::int32_t umbralCurvInferior, std::int32_t umbralCurvSuperior);

    // Curvature folded into -pi .. pi as the records store it: the remainder of the
    // division by pi; a value that is not finite becomes 0.
    static double Plegar(double curvatura);

    // The first sample s >= ventana whose window of samples s - h .. s + h
    // (h = (ventana - 1) / 2, taken modulo n) lies wholly in the neutral band.
    // REQUIRES: ventana >= 1.
    std::optional<std::int32_t> BuscarInicio(std::int32_t ventana) const;

    std::int32_t Muestras() const { return static_cast<std::int32_t>(curvatura_.size()); }
    const std::vector<double>& Curvaturas() const { return curvatura_; }
    double UmbralInferior() const { return umbralInferior_; }
    double UmbralSuperior() const { return umbralSuperior_; }
    std::int32_t NumPuntos() const { return numPuntos_; }
    // The valid records, in contour order.
    std::span<PuntoCaracteristico> Puntos() { return {puntos_.data(), Tamano(numPuntos_)}; }
    std::span<const PuntoCaracteristico> Puntos() const {
        return {puntos_.data(), Tamano(numPuntos_)};
    }

private:
    static std::size_t Tamano(std::int32_t n) { return static_cast<std::size_t>(n); }
    bool EsAlta(double v) const { return v >= umbralSuperior_; }
    bool EsBaja(double v) const { return v <= umbralInferior_; }
    bool EsNeutra(double v) const { return !EsAlta(v) && !EsBaja(v); }

    static std::vector<double> CurvaturaSuavizada(std::span<const float> x,
                                                  std::span<const float> y, double sigma,
                                                  std::int32_t inicio);
    Resultado Regiones(std::int32_t maxPuntos);
    void CerrarUltimaRegion(std::int32_t& regiones);
    void Medir();
    std::int32_t Extremo(const PuntoCaracteristico& region) const;
    std::int32_t Separacion(std::int32_t a, std::int32_t b) const;

    double umbralInferior_ = 0;
    double umbralSuperior_ = 0;
    std::vector<double> curvatura_;
    std::vector<PuntoCaracteristico> puntos_;
    std::int32_t numPuntos_ = 0;
};
