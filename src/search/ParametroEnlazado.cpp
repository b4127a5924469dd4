/*
 * Sets the value on the connection when built and removes it by name when destroyed; the
 * connection must outlive it.
 */
#include "search/ParametroEnlazado.h"

#include "db/ODatabase.h"

CParametroEnlazado::CParametroEnlazado(ODatabase& db, std::string nombre, const OValor& valor)
    : db_(db), nombre_(std::move(nombre)) {
    db_.GetParameters().Set(nombre_, valor);
}

CParametroEnlazado::~CParametroEnlazado() { db_.GetParameters().Remove(nombre_); }
