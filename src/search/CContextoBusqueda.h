#pragma once
// What the steps of one running search share: the connection, the front
// end, the settings, the model and the candidate table.

#include "search/CModelo.h"
#include "search/CTablasTrabajo.h"
#include "search/CTraductorFSQL.h"

class CInterfazBusqueda;
class COpciones;
class CTablaCandidatos;
class ODatabase;

struct CContextoBusqueda {
    CContextoBusqueda(ODatabase& db_, CInterfazBusqueda& frente_, const COpciones& opciones_);

    ODatabase& db;
    CInterfazBusqueda& frente;
    const COpciones& opciones;
    CTablasTrabajo tablas;
    CTraductorFSQL traductor;
    CModelo modelo;
    CTablaCandidatos* tabla = nullptr;

    // Shows the database's error text that ended the search (warning icon).
    void ErrorBaseDatos(const std::string& texto);
};
