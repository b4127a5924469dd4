/*
 * Rounds sigma by formatting it and reading the text back; NaN gives 0.
 */
#include "settings/Sigma.h"

#include <fmt/core.h>

#include "settings/Numeros.h"

std::string SigmaComoTexto(double sigma) { return fmt::format("{:.2f}", sigma); }

double SigmaMostrada(double sigma) { return RealDeTexto(SigmaComoTexto(sigma)).value_or(0); }
