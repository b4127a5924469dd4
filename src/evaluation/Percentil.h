#pragma once
// Quantiles of measured times.

#include <optional>
#include <vector>

// The p-quantile (0 <= p <= 1) by linear interpolation between the two
// nearest ranks of the sorted values: p = 0.5 is the median (the mean of the
// middle two for an even count), p = 0.95 the 95th percentile. nullopt
// without values.
std::optional<double> Percentil(std::vector<double> valores, double p);
