#pragma once
// The query's ordered point set. Values are held as the texts written into
// the queries: typed texts for a search by data (checked before each query
// uses them), decimal integers for a search by image.

#include <string>
#include <vector>

#include "search/CInterfazBusqueda.h"

struct PuntoModelo {
    std::string curvatura;
    std::string signo;          // "+" or anything else for "-"
    std::string distancia;      // percent of the contour length
    std::string distanciaReal;  // contour samples (pattern search)
};

// Which value of a point failed the check, in the order they are checked.
enum class FalloValor { Ninguno = 0, Curvatura = 1, Distancia = 2, Signo = 3 };

class CModelo {
public:
    // Search by data: n is the integer value of the last row's "Orden" text;
    // point i is row i. The "Distancia" column serves as both distances.
    static CModelo DesdeFilas(const std::vector<FilaPunto>& filas);
    // Search by image: one point per characteristic point, in order.
    static CModelo DesdeValores(std::vector<PuntoModelo> puntos);

    int NumPuntos() const { return static_cast<int>(puntos_.size()); }
    // REQUIRES: 1 <= i <= NumPuntos().
    const PuntoModelo& Punto(int i) const { return puntos_[i - 1]; }
    bool Tecleado() const { return tecleado_; }

    // The first value of point i that fails the check with these distance
    // bounds; a model that was not typed always passes.
    FalloValor Comprobar(int i, int maxDistancia, bool distanciaReal) const;

    // The value-check message of a failure.
    static const char* MensajeFallo(FalloValor fallo);

private:
    std::vector<PuntoModelo> puntos_;
    bool tecleado_ = false;
};
