#pragma once
// A named value bound on the connection for as long as this object lives, so
// user texts reach SQL only as bound parameters and never linger on it.

#include <string>

#include "db/OParameterCollection.h"

class ODatabase;

class CParametroEnlazado {
public:
    CParametroEnlazado(ODatabase& db, std::string nombre, const OValor& valor);
    ~CParametroEnlazado();
    CParametroEnlazado(const CParametroEnlazado&) = delete;
    CParametroEnlazado& operator=(const CParametroEnlazado&) = delete;

private:
    ODatabase& db_;
    std::string nombre_;
};
