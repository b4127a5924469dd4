#pragma once
// The similarity queries of the phased search: one FSQL query scores every
// candidate in PuntoCons against the model; each image's slot keeps its best
// value, less the penalty its reductions cost. With rotation the query runs
// once per rotation of the model.

#include <functional>
#include <optional>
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

    // One pass of a step that scores the same candidates against several
    // reduced models: the model's values, and the candidates' account as the
    // model's reduction left it.
    struct PasoReducido {
        std::vector<ValoresTermino> puntos;
        CCuentaCandidatos cuenta;
    };
    // The m points left in PuntoM now.
    std::vector<ValoresTermino> ModeloReducido(int m);
    // Prepares pass k (1 to the number of passes) on this connection; nullopt
    // when the search must stop.
    using PrepararPaso = std::function<std::optional<PasoReducido>(int k)>;
    // Scores the candidates against each pass's model in turn, as
    // ConsultarModeloReducido would right after that model's reduction. Each
    // pass's queries are read on other connections as soon as it is prepared,
    // while the next one is. Calls alPasar after each pass is scored. Returns
    // the rows of the last pass, or -1 as above.
    int ConsultarPasos(int pasos, const PrepararPaso& preparar,
                       const std::function<void()>& alPasar);

private:
    int Consultar(const std::vector<ValoresTermino>& puntos, bool ordenado, bool fase1,
                  const CModelo* tecleado);
    int AcreditarFilas(ODynaset& cursor, const CCuentaCandidatos& imagenes);
    // Connections beyond this one worth reading on for the candidates now in PuntoCons.
    int OtrasConexiones() const;

    CInterfazBusqueda& frente_;
    CTraductorFSQL& traductor_;
    CTablasTrabajo& tablas_;
    CTablaCandidatos& tabla_;
};
