#pragma once
// A named value bound on the connection for as long as this object lives:
// added on construction, removed on destruction, so user texts reach SQL only
// as bound parameters and no stale value is left for the next statement.

#include <string>

#include "db/OParameterCollection.h"

class ODatabase;

class CParametroLigado {
public:
    CParametroLigado(ODatabase& db, std::string nombre, const OValor& valor);
    ~CParametroLigado();
    CParametroLigado(const CParametroLigado&) = delete;
    CParametroLigado& operator=(const CParametroLigado&) = delete;

private:
    ODatabase& db_;
    std::string nombre_;
};
