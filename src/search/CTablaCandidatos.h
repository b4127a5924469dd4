#pragma once
// The candidate table of one search: a fixed number of slots, allocated
// zero-filled at the start, and a fill count that the phased search advances
// by the number of images each phase scored.

#include <string>
#include <vector>

#include "search/ResultadoImagen.h"

class CTablaCandidatos {
public:
    explicit CTablaCandidatos(int capacidad);

    int Capacidad() const { return static_cast<int>(slots_.size()); }
    int Llenado() const { return llenado_; }
    void AvanzarLlenado(int n) { llenado_ += n; }

    const std::vector<ResultadoImagen>& Slots() const { return slots_; }

    // The slot a query row of image `nombre` is credited to: among the slots
    // from the fill count to the capacity, the one already holding that name;
    // else the first unnamed one there, which takes the name (cut to 99
    // characters) and sets *nuevo. nullptr when there is none: the row is
    // skipped.
    ResultadoImagen* SlotDesdeLlenado(const std::string& nombre, bool* nuevo);

    // Among all slots, the first whose name equals `nombre` (cut to 99
    // characters, as slots hold it).
    ResultadoImagen* SlotPorNombre(const std::string& nombre);
    // The k-th slot (from 0), nullptr beyond the capacity.
    ResultadoImagen* Slot(int k);

    // Raises the slot's similarity to Redondear(valor) when it is below valor.
    static void Elevar(ResultadoImagen& slot, double valor);

private:
    std::vector<ResultadoImagen> slots_;
    int llenado_ = 0;
};
