/*
 * Holds the ordered points a search compares images with, and range-checks those that were typed
 * in. Both factories fill the same vector, but only DesdeConsulta sets the flag that makes
 * Comprobar test anything. PrimerFallo applies Comprobar point by point, and ComprobarModelo hands
 * the first failure to the front end as a stop message.
 */
#include "search/CModelo.h"

#include "search/CInterfazBusqueda.h"

CModelo CModelo::DesdeConsulta(const std::vector<PuntoConsulta>& puntos) {
    CModelo modelo;
    modelo.tecleado_ = true;
    for (const PuntoConsulta& p : puntos)
        modelo.puntos_.push_back({p.curvatura, p.signo, p.distancia, p.distancia});
    return modelo;
}

CModelo CModelo::DesdeValores(std::vector<PuntoModelo> puntos) {
    CModelo modelo;
    modelo.puntos_ = std::move(puntos);
    return modelo;
}

FalloValor CModelo::Comprobar(int i, int maxDistancia, bool distanciaReal) const {
    if (!tecleado_) return FalloValor::Ninguno;
    const PuntoModelo& p = Punto(i);
    // The first failing test returns, so a point with curvature -1 and sign 5 reports Curvatura
    // and its sign is not looked at.
    if (p.curvatura < 0 || p.curvatura > kMaxCurvatura) return FalloValor::Curvatura;
    const int d = distanciaReal ? p.distanciaReal : p.distancia;
    // The bound must be in the unit distanciaReal selects, percent or contour samples, because the
    // comparison does not convert.
    if (d < 0 || d > maxDistancia) return FalloValor::Distancia;
    if (p.signo != 0 && p.signo != 1) return FalloValor::Signo;
    return FalloValor::Ninguno;
}

FalloValor CModelo::PrimerFallo(int n, int maxDistancia, bool distanciaReal) const {
    // Points count from 1. The second bound keeps Punto within the vector: n = 5 on a model of 3
    // points stops after i = 3.
    for (int i = 1; i <= n && i <= NumPuntos(); ++i)
        if (const FalloValor fallo = Comprobar(i, maxDistancia, distanciaReal);
            fallo != FalloValor::Ninguno)
            return fallo;
    return FalloValor::Ninguno;
}

std::vector<ValoresTermino> CModelo::Valores(int n, bool distanciaReal) const {
    std::vector<ValoresTermino> valores;
    for (int i = 1; i <= n && i <= NumPuntos(); ++i) {
        const PuntoModelo& p = Punto(i);
        valores.push_back({p.curvatura, distanciaReal ? p.distanciaReal : p.distancia, p.signo});
    }
    return valores;
}

const char* CModelo::MensajeFallo(FalloValor fallo) {
    switch (fallo) {
        case FalloValor::Curvatura:
            return "Algún valor de curvatura no es válido.";
        case FalloValor::Distancia:
            return "Algún valor de distancia no es válido.";
        case FalloValor::Signo:
            return "Algún valor de signo no es válido";
        case FalloValor::Ninguno:
            break;
    }
    return "";
}

FalloBusqueda CModelo::Fallo(FalloValor fallo) {
    return {CausaFallo::Valor, {MensajeFallo(fallo), IconoMensaje::Stop}};
}

bool ComprobarModelo(const CModelo& modelo, CInterfazBusqueda& frente) {
    const FalloValor fallo = modelo.PrimerFallo(modelo.NumPuntos(), kMaxDistancia, false);
    if (fallo != FalloValor::Ninguno) frente.Fallar(CModelo::Fallo(fallo));
    return fallo == FalloValor::Ninguno;
}
