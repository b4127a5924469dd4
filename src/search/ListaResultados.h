#pragma once
// The results list of the search dialogs and the command line, without its
// widget: a search's slots filtered, sorted and cut, as rows.

#include <optional>
#include <string>
#include <vector>

struct ResultadoImagen;
struct OpcionesBusqueda;

// One row of the results list.
struct FilaResultado {
    std::string nombre;   // Resultado.Nombre as read (at most 99 characters)
    std::string imagen;   // column "Imagen": the part after the last "/"
    std::string carpeta;  // column "Carpeta": the part before it, empty without one
    int parecido = 0;     // column "Parecido (%)"
    int numPuntos = 0;    // column "Ptos"
};

// The list of a search's slots for the captured options: those at or above
// the threshold (negative counts as 0), sorted by the key in the direction
// asked with equal keys in name order, so that the list is the same whichever
// executor and backend scored the slots; then the first N (nullopt: all).
std::vector<FilaResultado> ListaDeCandidatos(const std::vector<ResultadoImagen>& slots,
                                             const OpcionesBusqueda& opciones);

// Why the list cannot be shown as a search's result: its first row that no
// search writes into a sound collection (an empty name, a similarity outside
// 0 to 100, a negative point count). nullopt when every row is possible.
std::optional<std::string> FilaImposible(const std::vector<FilaResultado>& filas);

// Splits a registered name at its last "/" into the list's two columns.
FilaResultado FilaDesdeNombre(const std::string& nombre, int parecido, int numPuntos);
