#pragma once
// A group's sigma, the scale of the contour's smoothing: its default, its
// range and the one rounding every layer applies, two decimals, so that the
// images are analysed and searched with the sigma the user sees.

#include <string>

// A new group's sigma, offered by the add-group dialog; the sigma of a search
// over every group and of an evaluation without --sigma.
inline constexpr double kSigmaPorDefecto = 3.00;
// The largest sigma a group may have: the contour is analysed in 2048
// samples, and a wider kernel only smooths it into a circle.
inline constexpr double kSigmaMaxima = 1000.0;

// Sigma as it is shown and written: two decimals ("%.2f"), whatever the locale.
std::string SigmaComoTexto(double sigma);

// The sigma a group's images are analysed and searched with: its Sigma as
// shown, read back ("2.456" gives 2.46).
double SigmaMostrada(double sigma);
