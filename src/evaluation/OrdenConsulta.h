#pragma once
// The ranking one query of an evaluation gives the other images: by the
// similarity its search gave them, highest first. An image the search did not
// list (outside the point margins, or refused at registration) ranks below
// every listed one. Ties go against the query: among equal similarities the
// images of other classes come first, so that the measures never depend on
// the order in which the database returned equal rows (which follows the
// order of registration, class by class).

#include <optional>
#include <vector>

#include "evaluation/MedidasRecuperacion.h"

// clases[i]: the class of image i; parecidos[i]: the similarity the search
// gave it, nullopt when it was not listed. The query itself is left out.
// REQUIRES: both of the same size, consulta an index into them.
Relevancias OrdenDeConsulta(int consulta, const std::vector<int>& clases,
                            const std::vector<std::optional<int>>& parecidos);
