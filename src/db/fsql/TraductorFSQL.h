#pragma once
// Writes a resolved FSQL query as plain SQL for one backend:
//
// - WHERE keeps every crisp predicate and turns each fuzzy comparison into a
//   row filter meaning "degree >= threshold": IS NOT NULL for threshold 0, an
//   equality for a margin <= 0, otherwise a BETWEEN range around the value.
// - CDEG(*) becomes the degree of the whole condition: AND = minimum, OR =
//   maximum, NOT = 1 - x, crisp = 1/0, FEQ = max(0, 1 - |a - b| / M) (1 or 0
//   by equality when M <= 0). Predicates that the row filter guarantees count
//   as 1, and an OR whose branches each fix one column to a different constant
//   becomes a CASE on that column, as only one branch can be non-zero.

#include <string>

#include "db/fsql/AstFSQL.h"
#include "db/fsql/DialectoFSQL.h"

// REQUIRES: consulta went through ResolverFSQL without error.
std::string TraducirConsulta(const ConsultaFSQL& consulta, const DialectoFSQL& dialecto);
