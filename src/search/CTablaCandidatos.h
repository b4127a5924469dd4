#pragma once
// The candidate table of one search: a fixed number of slots, allocated
// zero-filled at the start, and a fill count that the phased search advances
// by the number of images each phase scored. Slots are found by name through
// an index, so crediting a query's rows costs no scan of the table; the index
// takes the names given since its last use when a lookup by name comes, so a
// caller that keeps its own slot numbers (the in-memory executor) never pays
// for it.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "search/ResultadoImagen.h"

class CTablaCandidatos {
public:
    explicit CTablaCandidatos(int capacidad);

    int Capacidad() const { return static_cast<int>(slots_.size()); }
    int Llenado() const { return llenado_; }
    void AvanzarLlenado(int n) { llenado_ += n; }

    const std::vector<ResultadoImagen>& Slots() const { return slots_; }
    // The slots taken out, the table left empty: for handing the list over
    // without copying every name.
    std::vector<ResultadoImagen> SoltarSlots();
    // REQUIRES: 0 <= k < Capacidad().
    ResultadoImagen& Slot(int k) { return slots_[k]; }

    // The slot a query row of image `nombre` is credited to: among the slots
    // from the fill count to the capacity, the one already holding that name;
    // else the first unnamed one there, which takes the name (cut to 99
    // characters) and sets *nuevo. nullptr when there is none: the row is
    // skipped.
    ResultadoImagen* SlotDesdeLlenado(std::string_view nombre, bool* nuevo);
    // The first unnamed slot from the fill count, given the name (cut to 99
    // characters); nullptr when there is none. For a caller that knows no
    // slot from the fill count holds the name.
    ResultadoImagen* NombrarLibre(std::string_view nombre);

    // Gives slot k (from 0) the name, cut to 99 characters. nullptr beyond
    // the capacity. REQUIRES: the slot is unnamed.
    ResultadoImagen* Nombrar(int k, std::string_view nombre);

    // Among all slots, the first whose name equals `nombre` (cut to 99
    // characters, as slots hold it).
    ResultadoImagen* SlotPorNombre(std::string_view nombre);

    // Raises the slot's similarity to Redondear(valor) when it is below valor,
    // with valor taken to nine decimals: an exact half that the server's sum
    // of doubles puts a hair above or below still goes down.
    static void Elevar(ResultadoImagen& slot, double valor);

private:
    std::vector<ResultadoImagen> slots_;
    int llenado_ = 0;
    // Every slot from the fill count of its time up to here is named; fill
    // counts only grow and names are never taken back.
    int libreDesde_ = 0;
    // Slots named since the index was last brought up to date, in the order
    // they were named.
    std::vector<int> sinIndexar_;
    void Indexar();
    // A name's slots, ascending: nearly every name has one, which needs no
    // allocation of its own.
    struct Indices {
        int primero = -1;
        std::vector<int> resto;
        int Desde(int k) const;  // the first at or after k, or -1
        void Anadir(int k);
    };
    // Keyed by the slots' own names: the slots never move (their number is
    // fixed) and a name is never taken back.
    std::unordered_map<std::string_view, Indices> porNombre_;
};
