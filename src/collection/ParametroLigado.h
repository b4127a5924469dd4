#pragma once
// A bound parameter that lives exactly as long as the statements that use it:
// added to the connection on construction, removed on destruction, so no
// stale value is left behind for the connection's next statement.

#include <string>

#include "db/ODatabase.h"

class ParametroLigado {
public:
    ParametroLigado(ODatabase& db, std::string nombre, const OValor& valor)
        : db_(db), nombre_(std::move(nombre)) {
        db_.GetParameters().Set(nombre_, valor);
    }
    ~ParametroLigado() { db_.GetParameters().Remove(nombre_); }
    ParametroLigado(const ParametroLigado&) = delete;
    ParametroLigado& operator=(const ParametroLigado&) = delete;

private:
    ODatabase& db_;
    std::string nombre_;
};
