#pragma once
// The query's ordered point set: typed points for a search by data (checked
// before each query uses them), the example's characteristic points for a
// search by image.

#include <vector>

#include "search/PeticionBusqueda.h"
#include "search/TextoFSQL.h"

class CInterfazBusqueda;

struct PuntoModelo {
    int curvatura = 0;
    int signo = 0;          // 0 convex, 1 concave
    int distancia = 0;      // percent of the contour length
    int distanciaReal = 0;  // contour samples (pattern search)
};

// Which value of a point failed the check, in the order they are checked.
enum class FalloValor { Ninguno = 0, Curvatura = 1, Distancia = 2, Signo = 3 };

class CModelo {
public:
    // Search by data: point i is the i-th typed point; its one distance
    // serves as both distances.
    static CModelo DesdeConsulta(const std::vector<PuntoConsulta>& puntos);
    // Search by image: one point per characteristic point, in order.
    static CModelo DesdeValores(std::vector<PuntoModelo> puntos);

    int NumPuntos() const { return static_cast<int>(puntos_.size()); }
    // REQUIRES: 1 <= i <= NumPuntos().
    const PuntoModelo& Punto(int i) const { return puntos_[i - 1]; }
    bool Tecleado() const { return tecleado_; }

    // The first value of point i that fails the check with these distance
    // bounds; a model that was not typed always passes.
    FalloValor Comprobar(int i, int maxDistancia, bool distanciaReal) const;
    // The first failure of points 1 to n, in order; Ninguno when they pass.
    FalloValor PrimerFallo(int n, int maxDistancia, bool distanciaReal) const;

    // Points 1 to n (at most NumPuntos) as a query's terms compare them:
    // with the distance in percent, or in contour samples (distanciaReal).
    std::vector<ValoresTermino> Valores(int n, bool distanciaReal) const;

    // The value-check message of a failure.
    static const char* MensajeFallo(FalloValor fallo);
    // The failure of a search stopped by that check (stop icon).
    static FalloBusqueda Fallo(FalloValor fallo);

private:
    std::vector<PuntoModelo> puntos_;
    bool tecleado_ = false;
};

// The typed values of every point checked with the phased search's ranges;
// the first failure goes to the search's caller, and false is returned.
bool ComprobarModelo(const CModelo& modelo, CInterfazBusqueda& frente);
