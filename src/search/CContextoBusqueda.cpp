/*
 * Binds one search's shared state, taking the work tables' group from the front end's request, and
 * passes database error texts on as search failures.
 */
#include "search/CContextoBusqueda.h"

#include "search/CInterfazBusqueda.h"

CContextoBusqueda::CContextoBusqueda(ODatabase& db_, CInterfazBusqueda& frente_,
                                     const COpciones& opciones_)
    : db(db_),
      frente(frente_),
      opciones(opciones_),
      tablas(db_, frente_.Peticion().grupo),
      traductor(db_, frente_) {}

void CContextoBusqueda::ErrorBaseDatos(const std::string& texto) {
    frente.Fallar({CausaFallo::BaseDeDatos, {texto, IconoMensaje::Advertencia}});
}
