#pragma once
// What to try when a picture's contour is refused: the analysis codes 7, 8
// and 9 (too many, no, or one characteristic point) depend on the group's
// sigma and on the curvature thresholds, which the user can change.

#include <string>

// "\n\n" and the advice for these codes; empty for every other code.
std::string ConsejoContorno(int codigo);
