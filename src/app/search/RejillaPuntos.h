#pragma once
// The point grid of the search by data, in the grid's own numbering: row 0
// is the header and data row i holds point number i. Columns: 0 "Orden" (the
// row number), 1 "Curvatura", 2 "Signo", 3 "Distancia" (the sign is stored
// before the distance, although the point editor shows it last).

#include <vector>

#include "session/PuntosBusqueda.h"

class CRejilla;

inline constexpr int kColOrden = 0;
inline constexpr int kColCurvatura = 1;
inline constexpr int kColSigno = 2;
inline constexpr int kColDistancia = 3;

// Headers, widths, and one empty point numbered 1.
void ReiniciarPuntos(CRejilla& rejilla);

// n data rows numbered 1 to n: the values of the first rows stay, rows
// beyond n go, new rows are empty.
void GenerarPuntos(CRejilla& rejilla, int n);

// Removes the current row; the rows below move up and are renumbered.
// Nothing happens without a current data row.
void EliminarPunto(CRejilla& rejilla);

// Exchanges the values (not the numbers) of two data rows.
void IntercambiarPuntos(CRejilla& rejilla, int fila, int otra);

// Inserts the points in front of the current row (at row 1 when there is
// none), moving the rows from the current one down and renumbering them.
void InsertarPuntos(CRejilla& rejilla, const std::vector<FilaPunto>& puntos);

// The points in place of every row, numbered 1 to n, the first one current;
// one empty point when there are none.
void SustituirPuntos(CRejilla& rejilla, const std::vector<FilaPunto>& puntos);

// The data rows as typed, from row 1 to the last.
std::vector<FilaPunto> LeerPuntosRejilla(const CRejilla& rejilla);
