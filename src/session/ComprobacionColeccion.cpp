/*
 * Runs a series of read-only queries and turns their rows into Spanish sentences. The engine's own
 * integrity check goes first, then a table of rules in which each query selects only offending
 * rows, so an empty result means the rule holds. Problems found do not stop the run, but a query
 * that cannot be opened does: terminada turns false and the problems gathered so far stay in the
 * list. ResumenComprobacion then makes the closing line from the number of problems.
 */
#include "session/ComprobacionColeccion.h"

#include <fmt/core.h>

#include <functional>

#include "db/CDialecto.h"
#include "db/ODatabase.h"
#include "db/ODynaset.h"

namespace {

// A query whose every row is a problem, and the sentence that tells it.
struct Regla {
    const char* select;
    // Reads the columns by name, so each name or alias it asks for must appear in the select
    // beside it.
    std::function<std::string(const ODynaset&)> problema;
};

std::string Texto(const ODynaset& fila, const char* columna) {
    std::string valor;
    fila.GetFieldValue(columna, &valor);
    return valor;
}

int Entero(const ODynaset& fila, const char* columna) {
    int valor = 0;
    fila.GetFieldValue(columna, &valor);
    return valor;
}

// Built once, on the first call, and shared afterwards. The order of the table is the order in
// which problems are reported.
const std::vector<Regla>& Reglas() {
    static const std::vector<Regla> reglas{
        {"SELECT Nombre, NumPuntos, (SELECT COUNT(*) FROM Punto WHERE Punto.INombre = "
         "Imagen.Nombre) AS Filas FROM Imagen WHERE NumPuntos IS NULL OR NumPuntos <> (SELECT "
         "COUNT(*) FROM Punto WHERE Punto.INombre = Imagen.Nombre) ORDER BY Nombre",
         [](const ODynaset& f) {
             // An image with NumPuntos 5 and four rows in Punto is told as 5 against 4. The query
             // tests NULL apart because in SQL a comparison with NULL is never true, so <> alone
             // would miss it.
             return fmt::format("La imagen «{}» dice tener {} puntos y tiene {} en Punto.",
                                Texto(f, "Nombre"), Entero(f, "NumPuntos"), Entero(f, "Filas"));
         }},
        {"SELECT IdPunto, COUNT(*) AS Veces FROM Punto GROUP BY IdPunto HAVING COUNT(*) > 1 "
         "ORDER BY IdPunto",
         [](const ODynaset& f) {
             // The grouping gives one sentence per repeated number: an IdPunto found on three rows
             // is reported once, with 3.
             return fmt::format("El IdPunto {} está repetido en {} puntos.", Entero(f, "IdPunto"),
                                Entero(f, "Veces"));
         }},
        {"SELECT INombre, COUNT(*) AS Puntos FROM Punto WHERE NOT EXISTS (SELECT 1 FROM Imagen "
         "WHERE Imagen.Nombre = Punto.INombre) GROUP BY INombre ORDER BY INombre",
         [](const ODynaset& f) {
             // One sentence per missing image, with its count of points, not one per point. A null
             // INombre equals no image name, so such points are reported too.
             return fmt::format("Hay puntos de la imagen «{}», que no existe ({} en Punto).",
                                Texto(f, "INombre"), Entero(f, "Puntos"));
         }},
        {"SELECT Nombre FROM Grupo WHERE Nombre IS NULL OR Nombre = ''",
         [](const ODynaset&) { return std::string("Hay un grupo sin nombre."); }},
        {"SELECT GrNombre FROM Imagen WHERE Nombre IS NULL OR Nombre = '' ORDER BY GrNombre",
         [](const ODynaset& f) {
             // The image has no name to show, so its group is the only clue to where it is.
             return fmt::format("Hay una imagen sin nombre en el grupo «{}».",
                                Texto(f, "GrNombre"));
         }},
        {"SELECT Nombre, Sigma FROM Grupo WHERE Sigma IS NULL OR NOT (Sigma > 0) ORDER BY Nombre",
         [](const ODynaset& f) {
             // Zero and negative values are caught by NOT (Sigma > 0). A null sigma needs its own
             // test in the query, since NOT of an unknown result is still unknown.
             double sigma = 0;
             f.GetFieldValue("Sigma", &sigma);
             return fmt::format("El grupo «{}» tiene una sigma que no es positiva ({}).",
                                Texto(f, "Nombre"), sigma);
         }},
    };
    return reglas;
}

// Appends a problem per row; false when the query cannot run.
bool Aplicar(ODatabase& db, const Regla& regla, std::vector<std::string>& problemas) {
    ODynaset filas;
    // Open gives 0 on success; anything else ends the whole check through the caller.
    if (filas.Open(db, regla.select) != 0) return false;
    for (; !filas.IsEOF(); filas.MoveNext()) problemas.push_back(regla.problema(filas));
    return true;
}

// The engine's findings, each but its "ok".
bool ComprobarIntegridad(ODatabase& db, std::vector<std::string>& problemas) {
    const auto select = db.Dialecto().ComprobacionIntegridad();
    // A dialect without an integrity check counts as passed, so the rules still run;
    // ResumenComprobacion mentions the gap.
    if (!select) return true;
    ODynaset filas;
    if (filas.Open(db, *select) != 0) return false;
    for (; !filas.IsEOF(); filas.MoveNext())
        if (const std::string hallazgo = Texto(filas, "problema"); hallazgo != "ok")
            problemas.push_back("La comprobación de integridad de la base de datos informa: " +
                                hallazgo);
    return true;
}

}  // namespace

ComprobacionColeccion ComprobarColeccion(ODatabase& db) {
    ComprobacionColeccion comprobacion;
    comprobacion.terminada = ComprobarIntegridad(db, comprobacion.problemas);
    for (const auto& regla : Reglas()) {
        // Also covers a failed integrity check: then no rule is tried at all.
        if (!comprobacion.terminada) break;
        comprobacion.terminada = Aplicar(db, regla, comprobacion.problemas);
    }
    return comprobacion;
}

// Looks only at the number of problems and not at terminada, so the caller has to test terminada
// before showing this line as the result.
std::string ResumenComprobacion(const ComprobacionColeccion& comprobacion,
                                const CDialecto& dialecto) {
    const auto n = comprobacion.problemas.size();
    if (n == 1) return "La comprobación ha encontrado 1 problema.";
    if (n > 1) return fmt::format("La comprobación ha encontrado {} problemas.", n);
    if (!dialecto.ComprobacionIntegridad())
        return "Comprobación terminada: sin problemas en las reglas de Trazalia (este servidor "
               "no tiene una comprobación de integridad de la base de datos).";
    return "Comprobación terminada: sin problemas.";
}
