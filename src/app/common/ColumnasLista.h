#pragma once
// The column table of a list (header text and width in twips, as the
// system's grids give them) and the reset every list starts from.

#include <span>

class CRejilla;

struct Columna {
    const char* cabecera;
    int twips;
};

// Redrawing off; every cell emptied; the columns of the table with their
// widths and headers; `filas` rows counting the header; redrawing on.
void ReiniciarLista(CRejilla& lista, std::span<const Columna> columnas, int filas);
