#pragma once
// The fuzzy SQL compiler as one call: FSQL text in, SQL for one backend out.
// Pure: it touches no database except through the catalog it is given.

#include <string>

#include "db/fsql/CatalogoFSQL.h"
#include "db/fsql/DialectoFSQL.h"
#include "db/fsql/ErrorFSQL.h"

struct TraduccionFSQL {
    ErrorFSQL error;  // no error: sql holds the translation
    std::string sql;
};

TraduccionFSQL CompilarFSQL(const std::string& fsql, CCatalogoFSQL& catalogo,
                            const DialectoFSQL& dialecto);
