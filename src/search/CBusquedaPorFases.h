#pragma once
// The ordinary search: scores the images whose point count lies within the
// margins around the model's n points, phase by phase. Phase 1 compares the
// images of n points and those reduced to n; phase 2 reduces the model for
// smaller images; with 1-improvement, phase 3 tries every single-point
// removal for the counts n + 1 and n - 1. Each count is scored exactly once.

struct CContextoBusqueda;

class CBusquedaPorFases {
public:
    // REQUIRES: the search has started (model read, candidate table allocated).
    explicit CBusquedaPorFases(CContextoBusqueda& contexto);

    // Runs the phases and writes Resultado. False when the search ended early
    // (cancelled or a failure already reported); Resultado is then untouched.
    bool Ejecutar();

private:
    bool Fase1();
    bool Fase2();
    bool Fase3();
    bool MejoraSuperior();
    bool MejoraInferior();
    void ReiniciarPenalizaciones();

    CContextoBusqueda& c_;
    int n_;
    int mayor_;
    int menor_;
    bool mejora_;
};
