#pragma once
// A progress bar on stderr for long commands: done / total, items per second
// and the time left. Drawn only when stderr is a terminal, at most ten times a
// second, and always for the last item.

#include <chrono>
#include <string>

class CProgresoCli {
public:
    explicit CProgresoCli(std::string unidad);
    // Shows `hechos` of `total`; the last call (hechos == total) ends the line.
    void Mostrar(int hechos, int total);
    // Ends a line left open by a run stopped before its last item.
    void Cortar();

private:
    using Reloj = std::chrono::steady_clock;
    bool activo_;
    bool lineaAbierta_ = false;
    std::string unidad_;
    Reloj::time_point inicio_;
    Reloj::time_point ultimo_;
};

// The bar's text, without the carriage return: "[####......] 40/100  20.0 img/s  quedan 3 s".
std::string TextoProgreso(int hechos, int total, double segundos, const std::string& unidad);
