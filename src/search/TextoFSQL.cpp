/*
 * Builds each query as a fixed SELECT head, the group condition and one parenthesised OR of terms,
 * a term for each model point, closed by the grouping. The numbers are written into the text
 * directly; the group name goes through LiteralFSQL.
 */
#include "search/TextoFSQL.h"

#include <algorithm>

namespace {

std::string Difusa(const std::string& columna, int valor) {
    return columna + " FEQ " + std::to_string(valor) + " THOLD 0";
}

std::string TerminoSimilitud(const ValoresTermino& v, int j) {
    const std::string difusas = Difusa("Curvatura", v.curvatura) + " AND " +
                                Difusa("Distancia", v.distancia) + " AND " +
                                Difusa("Signo", v.signo);
    const std::string orden = "Orden = " + std::to_string(j + 1);
    if (j == 0) return "(" + difusas + " AND " + orden + ")";
    return "(" + orden + " AND " + difusas + ")";
}

// q is the zero-based position on the contour before wrapping.
std::string TerminoPatron(const ValoresTermino& v, int j, int q, bool ultimo) {
    std::string difusas = Difusa("Curvatura", v.curvatura);
    // The last point's distance leads out of the pattern, to a point the pattern does not
    // describe, so it is not compared.
    if (!ultimo) difusas += " AND " + Difusa("Distancia_real", v.distancia);
    difusas += " AND " + Difusa("Signo", v.signo);
    // MOD wraps past the image's last point: with b = 3 and j = 2, q is 4, and an image of 4
    // points is compared at order 1.
    const std::string orden = "Orden = MOD(" + std::to_string(q) + ",NumPuntos) + 1";
    if (j == 0) return "(" + difusas + " AND " + orden + ")";
    return "(" + orden + " AND " + difusas + ")";
}

}  // namespace

std::string LiteralFSQL(const std::string& texto) {
    std::string literal = "'";
    for (char c : texto) {
        literal += c;
        if (c == '\'') literal += '\'';
    }
    return literal + "'";
}

std::string CondicionGrupoFSQL(const std::optional<std::string>& grupo) {
    if (!grupo) return "";
    return " AND GrNombre = " + LiteralFSQL(*grupo);
}

std::string TextoConsultaSimilitud(const std::vector<ValoresTermino>& puntos, int r,
                                   const std::string& condicionGrupo, bool ordenado) {
    const int m = static_cast<int>(puntos.size());
    std::string texto =
        "SELECT Nombre,AVG(CDEG(*)) * 100 AS Parec FROM Imagen,PuntoCons WHERE Nombre = INombre";
    texto += condicionGrupo + " AND (";
    for (int j = 0; j < m; ++j) {
        if (j > 0) texto += " OR ";
        // With 4 points and r = 1, terms 0 to 3 take points 1, 2, 3 and 0, while the orders stay 1
        // to 4.
        texto += TerminoSimilitud(puntos[(j + r) % m], j);
    }
    texto += ordenado ? ") GROUP BY Nombre ORDER BY Nombre" : ") GROUP BY Nombre";
    return texto;
}

std::string TextoConsultaPatron(const std::vector<ValoresTermino>& puntos, int b,
                                const std::string& condicionGrupo) {
    const int n = static_cast<int>(puntos.size());
    std::string texto =
        "SELECT Nombre,AVG(CDEG(*)) * 100 AS Parec FROM Imagen,Punto WHERE Nombre = INombre";
    // An image needs n points to hold the pattern and b points to have a start at b.
    texto += " AND NumPuntos >= " + std::to_string(std::max(n, b));
    texto += condicionGrupo + " AND (";
    for (int j = 0; j < n; ++j) {
        if (j > 0) texto += " OR ";
        texto += TerminoPatron(puntos[j], j, j + b - 1, j == n - 1);
    }
    return texto + ") GROUP BY Nombre";
}
