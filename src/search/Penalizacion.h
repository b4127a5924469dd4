#pragma once
// The price of removing one point from a point set.

// Redondear(c / 100 * penalizacion + 100 / p) in real arithmetic: a share for
// the lost point's curvature c (penalizacion in percent) and the lost point's
// share of the p points. REQUIRES: p > 0.
int CalcularPenalizacion(int c, int p, int penalizacion);
