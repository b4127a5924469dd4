#pragma once
// One candidate image's points while points are removed from it, held in
// memory: each removal hands its distance to the predecessor, renumbers the
// later points and charges the image, as the statements on PuntoCons and
// Imagen would, and the result is written back in bulk with the other
// candidates (EscribirCandidatos) instead of four statements per removal.

#include <string>
#include <vector>

// The order of the point that inherits a removed point's distance: its
// predecessor along the closed contour of p points.
inline int Predecesor(int orden, int p) { return orden == 1 ? p : orden - 1; }

struct PuntoCandidato {
    int id = 0;
    int orden = 0;
    int distancia = 0;
    int curvatura = 0;
    int signo = 0;
};

class CCandidatoEnReduccion {
public:
    // puntos: the candidate's rows, in any order.
    CCandidatoEnReduccion(std::string nombre, std::vector<PuntoCandidato> puntos, int penalizacion);

    // Removes p - target points, each time the one of smallest curvature and,
    // among equal ones, of lowest Orden; p is the count before each removal.
    void Reducir(int p, int target);
    // Removes the point at position k (1 to p) of Orden order, if there is one.
    void QuitarPosicion(int p, int k);

    const std::string& Nombre() const { return nombre_; }
    // What is left, in Orden order.
    const std::vector<PuntoCandidato>& Puntos() const { return puntos_; }
    // The penalty points the removals charged so far.
    long long Cargo() const { return cargo_; }

private:
    void Quitar(const PuntoCandidato& punto, int p, bool porOrden);

    std::string nombre_;
    std::vector<PuntoCandidato> puntos_;
    int penalizacion_;
    long long cargo_ = 0;
};
