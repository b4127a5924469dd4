#pragma once
// The retrieval measures of one query of an evaluation, read from its ranking
// of every other image of the evaluation, best first, reduced to whether each
// one is of the query's class. Every other image is ranked, so all the
// query's relatives are in it somewhere.

#include <vector>

// true where the image at that rank is of the query's class.
using Relevancias = std::vector<bool>;

// Precision at k: the relatives among the first k, divided by k.
// REQUIRES: k > 0.
double PrecisionEn(const Relevancias& orden, int k);

// Bull's-eye score: the relatives among the first 2 x tamanoClase, divided by
// tamanoClase - 1 (the class without the query itself).
// REQUIRES: tamanoClase >= 2.
double OjoDeBuey(const Relevancias& orden, int tamanoClase);

// Average precision: the mean, over the relatives, of the precision at each
// one's rank; 0 when there is none.
double PrecisionMedia(const Relevancias& orden);
