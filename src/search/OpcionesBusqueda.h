#pragma once
// What a search front end captures from its controls when a search starts:
// the search's own options and those of its results list.

#include <memory>
#include <optional>
#include <string>

#include "settings/AjustesAnalisis.h"

class CAnalisis;

// Where the query points come from.
enum class FuenteModelo {
    Imagen,  // the analysis of an example image (search by image)
    Datos,   // the typed points (search by data)
};

// Sort key of the results list.
enum class ClaveOrden { Parecido, Puntos, Nombre };

struct OpcionesBusqueda {
    FuenteModelo fuente = FuenteModelo::Datos;
    std::string grupo;    // group searched when todos is false
    bool todos = false;   // no group condition at all
    bool patron = false;  // pattern search instead of the phased search
    bool rotacion = false;
    bool mejora = true;  // 1-improvement

    // Search by image: the example's full path, its size and the sigma of its
    // analysis, and the loaded example itself (nullptr when none was loaded).
    std::string fichero;
    int ancho = 0;
    int alto = 0;
    double sigma = 3.0;
    std::shared_ptr<const CAnalisis> ejemplo;
    // The analysis settings of the example when they are not the search's
    // (the searched group's own); nullopt: the search's settings.
    std::optional<AjustesAnalisis> ajustesEjemplo;

    // Results list: minimum similarity, sort, and how many rows to show
    // (nullopt shows them all).
    int umbral = 0;
    ClaveOrden orden = ClaveOrden::Parecido;
    bool ascendente = false;
    std::optional<int> primeros = 20;
};
