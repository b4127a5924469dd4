/*
 * Edits a point grid in place: resets it, resizes it, deletes, swaps and inserts rows, and reads
 * them back. Every change keeps "Orden" equal to the row index, so the values move between rows
 * while the numbers are written afresh. The grid itself holds all the state, and its row count
 * includes the header: n points take n + 1 rows.
 */
#include "app/search/RejillaPuntos.h"

#include "app/common/CRejilla.h"
#include "app/common/ColumnasLista.h"
#include "app/common/Texto.h"

namespace {

// Listed in the order of the kCol constants, which address these columns by position.
constexpr Columna kColumnas[] = {
    {"Orden", 600}, {"Curvatura", 1150}, {"Signo", 600}, {"Distancia", 1250}};
// Leaves out kColOrden, so that copying or swapping values never carries a row number along.
constexpr int kValores[] = {kColCurvatura, kColSigno, kColDistancia};

void Numerar(CRejilla& rejilla, int fila) {
    rejilla.FijarTexto(fila, kColOrden, QString::number(fila));
}

void CopiarValores(CRejilla& rejilla, int desde, int hasta) {
    for (int c : kValores) rejilla.FijarTexto(hasta, c, rejilla.Texto(desde, c));
}

void EscribirPunto(CRejilla& rejilla, int fila, const FilaPunto& punto) {
    Numerar(rejilla, fila);
    rejilla.FijarTexto(fila, kColCurvatura, Texto(punto.curvatura));
    rejilla.FijarTexto(fila, kColSigno, Texto(punto.signo));
    rejilla.FijarTexto(fila, kColDistancia, Texto(punto.distancia));
}

}  // namespace

void ReiniciarPuntos(CRejilla& rejilla) {
    ReiniciarLista(rejilla, kColumnas, 2);
    rejilla.RepartirAncho();
    Numerar(rejilla, 1);
    for (int c : kValores) rejilla.FijarTexto(1, c, QString());
}

void GenerarPuntos(CRejilla& rejilla, int n) {
    // With n = 3 the grid gets 4 rows and the loop numbers 1 to 3.
    rejilla.FijarFilas(n + 1);
    for (int fila = 1; fila <= n; ++fila) Numerar(rejilla, fila);
}

void EliminarPunto(CRejilla& rejilla) {
    const int actual = rejilla.Fila();
    if (actual == 0) return;
    const int ultima = rejilla.Filas() - 1;
    // Works from the top down, so each row is read before it is overwritten. With 4 points and row
    // 2 current, row 3 goes to 2 and row 4 to 3, then the cut to 4 rows drops the old last one.
    // For the last point the loop does not run and only the cut happens.
    for (int fila = actual; fila < ultima; ++fila) {
        Numerar(rejilla, fila);
        CopiarValores(rejilla, fila + 1, fila);
    }
    rejilla.FijarFilas(ultima);
}

void IntercambiarPuntos(CRejilla& rejilla, int fila, int otra) {
    rejilla.FijarRedibujo(false);
    for (int c : kValores) {
        const QString texto = rejilla.Texto(fila, c);
        rejilla.FijarTexto(fila, c, rejilla.Texto(otra, c));
        rejilla.FijarTexto(otra, c, texto);
    }
    rejilla.FijarRedibujo(true);
}

void InsertarPuntos(CRejilla& rejilla, const std::vector<FilaPunto>& puntos) {
    const int c = static_cast<int>(puntos.size());
    const int n = rejilla.Filas();
    const int actual = rejilla.Fila();
    rejilla.FijarFilas(n + c);
    // Works from the bottom up, or a moved row would overwrite one not yet copied. With 3 points
    // (n = 4), row 2 current and 2 points to insert, row 3 goes to 5 and row 2 to 4, which frees 2
    // and 3. The test for row 1 keeps the header in place when the current row is 0.
    for (int fila = n - 1; fila >= actual && fila >= 1; --fila) {
        CopiarValores(rejilla, fila, fila + c);
        Numerar(rejilla, fila + c);
    }
    const int primera = actual == 0 ? 1 : actual;
    for (int i = 0; i < c; ++i) EscribirPunto(rejilla, primera + i, puntos[i]);
}

void SustituirPuntos(CRejilla& rejilla, const std::vector<FilaPunto>& puntos) {
    // The reset comes before the empty test, so an empty list still leaves one blank point.
    ReiniciarPuntos(rejilla);
    if (puntos.empty()) return;
    const int n = static_cast<int>(puntos.size());
    rejilla.FijarFilas(n + 1);
    for (int i = 0; i < n; ++i) EscribirPunto(rejilla, i + 1, puntos[i]);
    rejilla.FijarFila(1);
}

// Texts are taken as they stand, blank ones included, with no parsing; a grid with only its header
// gives an empty vector.
std::vector<FilaPunto> LeerPuntosRejilla(const CRejilla& rejilla) {
    std::vector<FilaPunto> puntos;
    for (int fila = 1; fila < rejilla.Filas(); ++fila)
        puntos.push_back({rejilla.Texto(fila, kColOrden).toStdString(),
                          rejilla.Texto(fila, kColCurvatura).toStdString(),
                          rejilla.Texto(fila, kColSigno).toStdString(),
                          rejilla.Texto(fila, kColDistancia).toStdString()});
    return puntos;
}
