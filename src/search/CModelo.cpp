#include "search/CModelo.h"

#include "search/ValorCelda.h"
#include "settings/Numeros.h"

CModelo CModelo::DesdeFilas(const std::vector<FilaPunto>& filas) {
    CModelo modelo;
    modelo.tecleado_ = true;
    const int n = filas.empty() ? 0 : EnteroDeTexto(filas.back().orden);
    for (int i = 0; i < n; ++i) {
        // A point without a row is empty and fails the check.
        const FilaPunto fila = i < static_cast<int>(filas.size()) ? filas[i] : FilaPunto{};
        modelo.puntos_.push_back({fila.curvatura, fila.signo, fila.distancia, fila.distancia});
    }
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
    if (!ValorCeldaValido(p.curvatura, 0, 100)) return FalloValor::Curvatura;
    const std::string& d = distanciaReal ? p.distanciaReal : p.distancia;
    if (!ValorCeldaValido(d, 0, maxDistancia)) return FalloValor::Distancia;
    if (!SignoValido(p.signo)) return FalloValor::Signo;
    return FalloValor::Ninguno;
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
