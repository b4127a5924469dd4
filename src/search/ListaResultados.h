#pragma once
// The results list of both search dialogs, without its widget: the query over
// Resultado (threshold, sort key, direction, first N) and the rows it shows.

#include <optional>
#include <string>
#include <vector>

class CDialecto;
struct ResultadoImagen;
class ODatabase;
struct OpcionesBusqueda;

// One row of the results list.
struct FilaResultado {
    std::string nombre;   // Resultado.Nombre as read (at most 99 characters)
    std::string imagen;   // column "Imagen": the part after the last "/"
    std::string carpeta;  // column "Carpeta": the part before it, empty without one
    int parecido = 0;     // column "Parecido (%)"
    int numPuntos = 0;    // column "Ptos"
};

// The list's query for the captured options, its row limit in the dialect's
// form. With the options a dialog opens with, on a backend whose limit is
// " LIMIT n": "SELECT * FROM Resultado WHERE Parecido >= 0 ORDER BY Parecido
// DESC LIMIT 20". Negative threshold or N count as 0.
std::string ConsultaListaResultados(const OpcionesBusqueda& opciones, const CDialecto& dialecto);

// Runs the list's query and returns its rows in the order delivered. A query
// that cannot run yields no rows, as an empty list shows nothing else.
std::vector<FilaResultado> LeerListaResultados(ODatabase& db, const OpcionesBusqueda& opciones);

// The same list computed from a search's slots: the rows the list's query
// would give, with equal sort keys in name order, so that the list is the
// same whichever executor and backend scored the slots.
std::vector<FilaResultado> ListaDeCandidatos(const std::vector<ResultadoImagen>& slots,
                                             const OpcionesBusqueda& opciones);

// Why the list cannot be shown as a search's result: its first row that no
// search writes into a sound collection (an empty name, a similarity outside
// 0 to 100, a negative point count). nullopt when every row is possible.
std::optional<std::string> FilaImposible(const std::vector<FilaResultado>& filas);

// Splits a registered name at its last "/" into the list's two columns.
FilaResultado FilaDesdeNombre(const std::string& nombre, int parecido, int numPuntos);
