#include "analysis/ParametrosDeOpciones.h"

#include "settings/COpciones.h"

ParametrosAnalisis ParametrosDeOpciones(const COpciones& opciones) {
    ParametrosAnalisis p;
    p.margenUmbral = opciones.margenUmbral;
    p.numVecinos = opciones.numVecinos;
    p.maxPuntos = opciones.maxPuntos;
    p.umbralCurvInferior = opciones.umbralCurvInferior;
    p.umbralCurvSuperior = opciones.umbralCurvSuperior;
    return p;
}
