/*
 * Sets the value under its name in the connection's parameters; the destructor removes that same
 * name.
 */
#include "db/CParametroLigado.h"

#include "db/ODatabase.h"

CParametroLigado::CParametroLigado(ODatabase& db, std::string nombre, const OValor& valor)
    : db_(db), nombre_(std::move(nombre)) {
    db_.GetParameters().Set(nombre_, valor);
}

CParametroLigado::~CParametroLigado() { db_.GetParameters().Remove(nombre_); }
