/*
 * Copies settings into analysis parameters in two layers: the second function starts from the
 * first one's result and adds the view fields, so a common option needs copying in one place only.
 */
#include "analysis/ParametrosDeOpciones.h"

#include "settings/COpciones.h"

// Fields not assigned here keep the defaults of ParametrosAnalisis.
ParametrosAnalisis ParametrosDeOpciones(const COpciones& opciones) {
    ParametrosAnalisis p;
    p.margenUmbral = opciones.margenUmbral;
    p.numVecinos = opciones.numVecinos;
    p.maxPuntos = opciones.maxPuntos;
    p.umbralCurvInferior = opciones.umbralCurvInferior;
    p.umbralCurvSuperior = opciones.umbralCurvSuperior;
    return p;
}

ParametrosAnalisis ParametrosConVistas(const COpciones& opciones) {
    ParametrosAnalisis p = ParametrosDeOpciones(opciones);
    p.guardarContrastada = opciones.guardarContrastada;
    p.guardarUmbralizada = opciones.guardarUmbralizada;
    p.guardarContorno = opciones.guardarContorno;
    p.guardarGrafica = opciones.guardarGrafica;
    p.dirVistas = opciones.dirVistas;
    return p;
}
