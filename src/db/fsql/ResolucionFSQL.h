#pragma once
// Checks a parsed query against the catalog: every table exists, every column
// belongs to exactly one FROM table (or names a select alias in GROUP BY or
// ORDER BY), every FEQ attribute has a margin, thresholds lie in [0,1] and
// CDEG(*) stays out of WHERE. Fills the nodes' resolution fields.

#include <vector>

#include "db/fsql/AstFSQL.h"
#include "db/fsql/CatalogoFSQL.h"
#include "db/fsql/ErrorFSQL.h"

// Marks a column node that names a select-list alias.
inline constexpr int kTablaAlias = -2;

ErrorFSQL ResolverFSQL(ConsultaFSQL& consulta, CCatalogoFSQL& catalogo,
                       std::vector<TablaCatalogo>* tablas);
