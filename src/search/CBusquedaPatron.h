#pragma once
// The pattern search: the model is an open run of n points that may lie
// anywhere along the closed contour of a stored image of at least n points.
// The run is slid over every start position of the stored contours, in Punto
// directly, and each image keeps its best score. No working table, reduction
// or penalty is involved. The start positions do not depend on each other:
// on a large collection they are read on several connections at once.

#include <memory>
#include <string>
#include <vector>

#include "search/TextoFSQL.h"

class CLecturasEnParalelo;
struct CContextoBusqueda;

class CBusquedaPatron {
public:
    // Result of one pattern query.
    enum Estado {
        kCorrecto = 0,
        kCurvaturaNoValida = 1,
        kDistanciaNoValida = 2,
        kSignoNoValido = 3,
        kFalloConsulta = 4,  // translation or query failed; already reported
    };

    // REQUIRES: the search has started (model read, candidate table allocated).
    explicit CBusquedaPatron(CContextoBusqueda& contexto);
    ~CBusquedaPatron();

    // Runs every start position and writes Resultado. False when the search
    // ended early (cancelled or a failure reported); Resultado is untouched.
    bool Ejecutar();

    // Scores the images against the model placed at start position b.
    Estado ConsultarPatron(int n, int b, int capacidad);

private:
    void TerminarProgreso();
    std::string Texto(const std::vector<ValoresTermino>& puntos, int b) const;
    void LeerPosiciones(const std::vector<ValoresTermino>& puntos, int capacidad);

    CContextoBusqueda& c_;
    int posiciones_ = 0;  // the start positions: the longest contour's points
    std::unique_ptr<CLecturasEnParalelo> lecturas_;
};
