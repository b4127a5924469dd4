#include "cli/ProgresoCli.h"

#include <fmt/core.h>
#include <unistd.h>

#include <cmath>

#include "cli/AvisosCli.h"

namespace {
constexpr int kAnchoBarra = 30;
constexpr auto kIntervalo = std::chrono::milliseconds(100);

std::string Tiempo(double segundos) {
    const long s = std::lround(segundos);
    if (s < 60) return fmt::format("{} s", s);
    return fmt::format("{} min {:02} s", s / 60, s % 60);
}
}  // namespace

std::string TextoProgreso(int hechos, int total, double segundos, const std::string& unidad) {
    const int llenos = total > 0 ? kAnchoBarra * hechos / total : kAnchoBarra;
    const std::string barra = std::string(llenos, '#') + std::string(kAnchoBarra - llenos, '.');
    const double ritmo = segundos > 0 ? hechos / segundos : 0;
    const std::string quedan = ritmo > 0 ? Tiempo((total - hechos) / ritmo) : std::string("--");
    return fmt::format("[{}] {}/{}  {:.1f} {}/s  quedan {}", barra, hechos, total, ritmo, unidad,
                       quedan);
}

CProgresoCli::CProgresoCli(std::string unidad)
    : activo_(isatty(STDERR_FILENO)), unidad_(std::move(unidad)), inicio_(Reloj::now()) {}

void CProgresoCli::Mostrar(int hechos, int total) {
    if (!activo_) return;
    const auto ahora = Reloj::now();
    const bool ultimo = hechos >= total;
    if (!ultimo && ahora - ultimo_ < kIntervalo) return;
    ultimo_ = ahora;
    const double segundos = std::chrono::duration<double>(ahora - inicio_).count();
    EscribirError(fmt::format("\r{}\x1b[K{}", TextoProgreso(hechos, total, segundos, unidad_),
                              ultimo ? "\n" : ""));
    lineaAbierta_ = !ultimo;
}

void CProgresoCli::Cortar() {
    if (lineaAbierta_) EscribirError("\n");
    lineaAbierta_ = false;
}
