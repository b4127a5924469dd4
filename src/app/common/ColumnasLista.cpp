#include "app/common/ColumnasLista.h"

#include "app/common/CRejilla.h"

// Columns before rows: a current row needs a cell to stand on.
void ReiniciarLista(CRejilla& lista, std::span<const Columna> columnas, int filas) {
    lista.FijarRedibujo(false);
    lista.Limpiar();
    lista.FijarColumnas(static_cast<int>(columnas.size()));
    lista.FijarFilas(filas);
    for (int c = 0; c < static_cast<int>(columnas.size()); ++c) {
        lista.FijarAnchoColumna(c, columnas[c].twips);
        lista.FijarTexto(0, c, columnas[c].cabecera);
    }
    lista.FijarRedibujo(true);
}
