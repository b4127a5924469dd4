#pragma once
// One candidate's points in PuntoCons while points are removed from it. The
// points are mirrored in memory, so each removal is chosen without asking the
// database again; every removal still runs its statements on PuntoCons and
// Imagen, with the numbers bound, so that each is prepared once per search.

#include <string>
#include <vector>

class ODatabase;

// The order of the point that inherits a removed point's distance: its
// predecessor along the closed contour of p points.
inline int Predecesor(int orden, int p) { return orden == 1 ? p : orden - 1; }

struct PuntoCandidato {
    int id = 0;
    int orden = 0;
    int distancia = 0;
    int curvatura = 0;
};

class CCandidatoEnReduccion {
public:
    // puntos: the candidate's rows of PuntoCons, in any order.
    CCandidatoEnReduccion(ODatabase& db, std::string nombre, std::vector<PuntoCandidato> puntos,
                          int penalizacion);

    // The candidate's rows of PuntoCons, read with one query.
    static std::vector<PuntoCandidato> Leer(ODatabase& db, const std::string& nombre);

    // Removes p - target points, each time the one of smallest curvature and,
    // among equal ones, of lowest Orden; p is the count before each removal.
    void Reducir(int p, int target);
    // Removes the point at position k (1 to p) of Orden order, if there is one.
    void QuitarPosicion(int p, int k);

private:
    void Quitar(const PuntoCandidato& punto, int p, bool porOrden);
    void Borrar(const PuntoCandidato& punto, bool porOrden);
    void Cobrar(int curvatura, int p);
    void DarDistancia(int orden, int distancia);
    void Renumerar(int id);

    ODatabase& db_;
    std::string nombre_;
    std::vector<PuntoCandidato> puntos_;  // in Orden order
    int penalizacion_;
};
