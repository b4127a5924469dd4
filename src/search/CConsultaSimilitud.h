#pragma once
// The similarity queries of the phased search: one FSQL query scores every
// candidate in PuntoCons against the model; each image's slot keeps its best
// value, less the penalty its reductions cost. With rotation the query runs
// once per rotation of the model.

#include <vector>

#include "search/CTablasTrabajo.h"
#include "search/TextoFSQL.h"

class CInterfazBusqueda;
class CModelo;
class CTablaCandidatos;
class CTraductorFSQL;
class ODynaset;

class CConsultaSimilitud {
public:
    CConsultaSimilitud(CInterfazBusqueda& frente, CTraductorFSQL& traductor, CTablasTrabajo& tablas,
                       CTablaCandidatos& tabla);

    // Scores the candidates against the model's n points, then empties
    // PuntoCons. The phase-1 flag lets it drive the progress bar. Returns the
    // number of images scored, or -1 when the search must stop (cancelled,
    // invalid typed value, failed translation or query), already reported.
    int ConsultarModelo(const CModelo& modelo, int n, bool fase1);
    // Scores the candidates against the m points left in PuntoM. Same result.
    int ConsultarModeloReducido(int m);

private:
    int Consultar(const std::vector<ValoresTermino>& puntos, bool ordenado, bool fase1,
                  const CModelo* tecleado);
    bool ComprobarValores(const CModelo& modelo);
    int AcreditarFilas(ODynaset& cursor, const CCuentaCandidatos& imagenes);
    std::vector<ValoresTermino> ModeloReducido(int m);

    CInterfazBusqueda& frente_;
    CTraductorFSQL& traductor_;
    CTablasTrabajo& tablas_;
    CTablaCandidatos& tabla_;
};
