/*
 * Checks a collection's database, and repairs what can be rebuilt or emptied. The check goes from
 * the engine and the schema towards the data: the row rules, the temporary groups and the working
 * tables are looked at only once Grupo, Imagen and Punto have their columns. Steps append
 * sentences to a shared list and return false when they could not finish, which ends the chain and
 * becomes the explained failure; a problem found does not end it. The repair is a second chain of
 * the same form that lists what it did. Both reserve the working tables before counting leftovers,
 * so a running search's rows are not taken for remains.
 */
#include "collection/ComprobacionColeccion.h"

#include <fmt/core.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <optional>

#include "collection/Grupos.h"
#include "collection/GruposTemporales.h"
#include "db/CBloqueoBusqueda.h"
#include "db/CDialecto.h"
#include "db/CambiosColeccion.h"
#include "db/FalloConexion.h"
#include "db/ODatabase.h"
#include "db/ODynaset.h"
#include "db/PuntosImagen.h"

namespace {

// A query whose every row is a problem, and the sentence that tells it.
struct Regla {
    std::string select;
    // Called with the cursor on the problem's row. It reads columns by the names or aliases the
    // select gives them, so the two must be changed together.
    std::function<std::string(const ODynaset&)> problema;
};

std::string Texto(const ODynaset& fila, const char* columna) {
    std::string valor;
    fila.GetFieldValue(columna, &valor);
    return valor;
}

int Entero(const ODynaset& fila, const char* columna) {
    // Starts at 0 so that a read that leaves it untouched gives a defined value.
    int valor = 0;
    fila.GetFieldValue(columna, &valor);
    return valor;
}

// The words may carry a verb, so that it agrees too: 1 with "imagen tiene" and "imágenes tienen"
// gives "1 imagen tiene", 3 gives "3 imágenes tienen". Zero takes the plural.
std::string Plural(long n, const char* uno, const char* varios) {
    return fmt::format("{} {}", n, n == 1 ? uno : varios);
}

// The rules every collection keeps whatever its backend.
const std::vector<Regla>& Reglas() {
    // Built once, on the first call. The problems are listed in the order of these rules, and
    // within most rules by name.
    static const std::vector<Regla> reglas{
        {"SELECT Nombre, NumPuntos, (SELECT COUNT(*) FROM Punto WHERE Punto.INombre = "
         "Imagen.Nombre) AS Filas FROM Imagen WHERE NumPuntos IS NULL OR NumPuntos <> (SELECT "
         "COUNT(*) FROM Punto WHERE Punto.INombre = Imagen.Nombre) ORDER BY Nombre",
         [](const ODynaset& f) {
             // The query asks for a NULL NumPuntos apart, because NULL <> 38 is unknown and would
             // not select the row. An image that says 40 and has 38 rows in Punto comes out with
             // Filas = 38.
             return fmt::format("La imagen «{}» dice tener {} puntos y tiene {} en Punto.",
                                Texto(f, "Nombre"), Entero(f, "NumPuntos"), Entero(f, "Filas"));
         }},
        {"SELECT IdPunto, COUNT(*) AS Veces FROM Punto GROUP BY IdPunto HAVING COUNT(*) > 1 "
         "ORDER BY IdPunto",
         [](const ODynaset& f) {
             // One sentence per repeated identifier, not per point: an IdPunto found on three
             // points gives a single row with Veces = 3.
             return fmt::format("El IdPunto {} está repetido en {} puntos.", Entero(f, "IdPunto"),
                                Entero(f, "Veces"));
         }},
        {"SELECT INombre, COUNT(*) AS Puntos FROM Punto WHERE NOT EXISTS (SELECT 1 FROM Imagen "
         "WHERE Imagen.Nombre = Punto.INombre) GROUP BY INombre ORDER BY INombre",
         [](const ODynaset& f) {
             // Grouped by the missing image's name, so 200 orphaned points of one image make one
             // problem with their count.
             return fmt::format("Hay puntos de la imagen «{}», que no existe ({} en Punto).",
                                Texto(f, "INombre"), Entero(f, "Puntos"));
         }},
        {"SELECT INombre, COUNT(*) AS Puntos FROM Punto GROUP BY INombre HAVING COUNT(DISTINCT "
         "Orden) <> COUNT(*) OR MIN(Orden) <> 1 OR MAX(Orden) <> COUNT(*) ORDER BY INombre",
         [](const ODynaset& f) {
             // For whole numbers the three conditions together mean 1 to n without gaps or
             // repeats. Orders 1, 2, 2 fail because 2 distinct values are not 3 rows; 1, 2, 4 have
             // 3 distinct values and start at 1, but the maximum 4 is not 3. A NULL Orden fails
             // the first condition, since COUNT(DISTINCT) skips it while COUNT(*) counts the row.
             return fmt::format(
                 "Los puntos de la imagen «{}» no tienen cada Orden de 1 a {} una sola vez.",
                 Texto(f, "INombre"), Entero(f, "Puntos"));
         }},
        {"SELECT Nombre, GrNombre, CASE WHEN GrNombre IS NULL THEN 1 ELSE 0 END AS SinGrupo FROM "
         "Imagen WHERE GrNombre IS NULL OR NOT EXISTS (SELECT 1 FROM Grupo WHERE Grupo.Nombre = "
         "Imagen.GrNombre) ORDER BY Nombre",
         [](const ODynaset& f) {
             // SinGrupo is worked out in SQL so that a NULL GrNombre is told from a real name
             // without depending on how a NULL reads as text.
             if (Entero(f, "SinGrupo") == 1)
                 return fmt::format("La imagen «{}» no tiene grupo.", Texto(f, "Nombre"));
             return fmt::format("La imagen «{}» es del grupo «{}», que no existe.",
                                Texto(f, "Nombre"), Texto(f, "GrNombre"));
         }},
        {"SELECT Nombre FROM Grupo WHERE Nombre IS NULL OR trim(Nombre) = ''",
         [](const ODynaset&) { return std::string("Hay un grupo sin nombre."); }},
        {"SELECT GrNombre FROM Imagen WHERE Nombre IS NULL OR trim(Nombre) = '' ORDER BY GrNombre",
         [](const ODynaset& f) {
             // The image has no name to show, so its group is what helps the user find it.
             return fmt::format("Hay una imagen sin nombre en el grupo «{}».",
                                Texto(f, "GrNombre"));
         }},
        {"SELECT Nombre, Sigma FROM Grupo WHERE Sigma IS NULL OR NOT (Sigma > 0) ORDER BY Nombre",
         [](const ODynaset& f) {
             // A NULL sigma also arrives here, through the IS NULL of the query: NOT (NULL > 0) is
             // unknown and would not select it by itself. For such a row the value shown is 0 if
             // the read leaves the variable alone.
             double sigma = 0;
             f.GetFieldValue("Sigma", &sigma);
             return fmt::format("El grupo «{}» tiene una sigma que no es positiva ({}).",
                                Texto(f, "Nombre"), sigma);
         }},
    };
    return reglas;
}

// A value range of Punto's columns, each point outside it counted per image.
struct Rango {
    const char* columna;
    // Pasted after "NoNumerico(columna) OR" without parentheses, so it has to stay correct as the
    // right side of an OR.
    const char* fuera;  // the condition of a number outside the range
    const char* que;    // what the points have, for the sentence
};

// The limits themselves are accepted: a Curvatura of 0 or 100 passes and 100.5 is a problem.
// Distancia_Real has a lower limit only.
constexpr Rango kRangos[] = {
    {"Curvatura", "Curvatura < 0 OR Curvatura > 100",
     "una Curvatura que no es un número de 0 a 100"},
    {"Distancia", "Distancia < 0 OR Distancia > 100",
     "una Distancia que no es un número de 0 a 100"},
    {"Signo", "Signo NOT IN (0, 1)", "un Signo que no es 0 ni 1"},
    {"Distancia_Real", "Distancia_Real < 0",
     "una Distancia_Real que no es un número de 0 en adelante"},
};

// The rules whose texts depend on how the backend keeps numbers.
std::vector<Regla> ReglasDeValores(const CDialecto& dialecto) {
    std::vector<Regla> reglas;
    // One query per column, so an image with bad values in two columns gets two sentences, each
    // with its own count. The column names are constants of the table above, which is why they can
    // go into the SQL unquoted.
    for (const Rango& rango : kRangos)
        reglas.push_back(
            {fmt::format("SELECT INombre, COUNT(*) AS Puntos FROM Punto WHERE {} OR {} GROUP BY "
                         "INombre ORDER BY INombre",
                         dialecto.NoNumerico(rango.columna), rango.fuera),
             [que = rango.que](const ODynaset& f) {
                 // Three bad curvatures in image A read "La imagen «A» tiene 3 puntos con una
                 // Curvatura que no es un número de 0 a 100." The lambda keeps a copy of the
                 // pointer to a literal, so it stays valid after the loop.
                 return fmt::format("La imagen «{}» tiene {} con {}.", Texto(f, "INombre"),
                                    Plural(Entero(f, "Puntos"), "punto", "puntos"), que);
             }});
    // IS NOT NULL leaves a missing sigma to the rule about positive values, so that it is told
    // once. The cast to text lets the sentence show what is really stored, which a numeric read
    // could not do for a value that is no number.
    reglas.push_back(
        {fmt::format("SELECT Nombre, CAST(Sigma AS TEXT) AS Valor FROM Grupo WHERE Sigma IS NOT "
                     "NULL AND {} ORDER BY Nombre",
                     dialecto.NoNumerico("Sigma")),
         [](const ODynaset& f) {
             return fmt::format("El grupo «{}» tiene una sigma que no es un número («{}»).",
                                Texto(f, "Nombre"), Texto(f, "Valor"));
         }});
    // The NOT keeps out what the previous rule already tells. SQLite orders text after every
    // number, so a sigma stored as 'abc' would also count as greater than the maximum and be
    // reported twice.
    reglas.push_back(
        {fmt::format("SELECT Nombre, Sigma FROM Grupo WHERE NOT ({}) AND Sigma > {} ORDER BY "
                     "Nombre",
                     dialecto.NoNumerico("Sigma"), kSigmaMaxima),
         [](const ODynaset& f) {
             return fmt::format("El grupo «{}» tiene una sigma mayor que {} ({}).",
                                Texto(f, "Nombre"), kSigmaMaxima, Texto(f, "Sigma"));
         }});
    return reglas;
}

// Appends a problem per row; false when the query cannot run.
bool Aplicar(ODatabase& db, const Regla& regla, std::vector<std::string>& problemas) {
    ODynaset filas;
    // Open gives 0 when the query ran. No rows then means no problem, which is a success; only a
    // query that could not run returns false.
    if (filas.Open(db, regla.select) != 0) return false;
    for (; !filas.IsEOF(); filas.MoveNext()) problemas.push_back(regla.problema(filas));
    return true;
}

// The engine's findings, each but its "ok".
bool ComprobarIntegridad(ODatabase& db, std::vector<std::string>& problemas) {
    const auto select = db.Dialecto().ComprobacionIntegridad();
    // A backend without such a check is not a failure: the chain goes on, and ResumenComprobacion
    // mentions the gap when nothing else was found.
    if (!select) return true;
    ODynaset filas;
    if (filas.Open(db, *select) != 0) return false;
    for (; !filas.IsEOF(); filas.MoveNext())
        if (const std::string hallazgo = Texto(filas, "problema"); hallazgo != "ok")
            problemas.push_back("La comprobación de integridad de la base de datos informa: " +
                                hallazgo);
    return true;
}

// The columns each of the six tables must have, in order: statements insert
// without a column list. PuntoM may have more, which must accept NULL.
struct TablaEsperada {
    // Spelled as the messages show it; the catalog is asked with the upper-case form.
    const char* tabla;
    // In upper case and in table order, because ColumnasCorrectas compares them exactly and
    // position by position.
    std::vector<std::string> columnas;
    bool admiteMas;
};

const std::vector<TablaEsperada>& TablasEsperadas() {
    static const std::vector<TablaEsperada> tablas{
        {"Grupo", {"NOMBRE", "SIGMA"}, false},
        {"Imagen", {"NOMBRE", "NUMPUNTOS", "LONGITUD", "PENALIZACION", "GRNOMBRE"}, false},
        {"Punto",
         {"IDPUNTO", "SIGNO", "DISTANCIA_REAL", "DISTANCIA", "CURVATURA", "ORDEN", "PIXELX",
          "PIXELY", "INOMBRE"},
         false},
        {"PuntoCons", {"IDPUNTO", "SIGNO", "DISTANCIA", "CURVATURA", "ORDEN", "INOMBRE"}, false},
        {"PuntoM", {"ORDEN", "SIGNO", "DISTANCIA", "CURVATURA"}, true},
        {"Resultado", {"NOMBRE", "PARECIDO", "NUMPUNTOS"}, false},
    };
    return tablas;
}

std::string Mayusculas(std::string texto) {
    // The lambda takes unsigned char because toupper is undefined for negative values, which a
    // plain char can hold for bytes outside ASCII.
    std::transform(texto.begin(), texto.end(), texto.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return texto;
}

bool ColumnasCorrectas(const TablaEsperada& t, const std::vector<std::string>& columnas) {
    // This test must come before std::equal, which reads as many elements of columnas as
    // t.columnas has and would run past the end of a shorter list. Extra columns pass only where
    // admiteMas is set: PuntoM with 7 columns is accepted if its first four match, Grupo with 3 is
    // not.
    if (columnas.size() < t.columnas.size()) return false;
    if (!t.admiteMas && columnas.size() != t.columnas.size()) return false;
    return std::equal(t.columnas.begin(), t.columnas.end(), columnas.begin());
}

// Adds a problem per table whose columns are not Trazalia's; *completas says
// whether the tables the other rules read (Grupo, Imagen, Punto) are whole.
bool ComprobarTablas(ODatabase& db, std::vector<std::string>& problemas, bool* completas) {
    *completas = true;
    for (const auto& t : TablasEsperadas()) {
        ODynaset filas;
        if (filas.Open(db, fmt::format("SELECT column_name FROM user_tab_columns WHERE "
                                       "table_name = '{}' ORDER BY column_id",
                                       Mayusculas(t.tabla))) != 0)
            return false;
        std::vector<std::string> columnas;
        // A table that does not exist gives no rows here, so it is reported like one with the
        // wrong columns, with an empty list: "tiene ()".
        for (; !filas.IsEOF(); filas.MoveNext()) columnas.push_back(Texto(filas, "column_name"));
        if (ColumnasCorrectas(t, columnas)) continue;
        problemas.push_back(fmt::format(
            "La tabla {} no tiene las columnas de Trazalia: tiene ({}) y necesita ({}{}).", t.tabla,
            fmt::join(columnas, ", "), fmt::join(t.columnas, ", "), t.admiteMas ? ", ..." : ""));
        // The std::string is needed for a comparison of contents; two const char* would compare
        // addresses. A fault in PuntoCons, PuntoM or Resultado is reported but does not hold back
        // the rules on the data.
        if (t.tabla == std::string("Grupo") || t.tabla == std::string("Imagen") ||
            t.tabla == std::string("Punto"))
            *completas = false;
    }
    return true;
}

// The fuzzy attributes the searches compare, each with its margin in FAM.
bool ComprobarFam(ODatabase& db, std::vector<std::string>& problemas) {
    // In upper case because they are compared as they stand with the names in the catalog.
    const std::pair<const char*, const char*> atributos[] = {
        {"PUNTO", "CURVATURA"},      {"PUNTO", "DISTANCIA"},     {"PUNTO", "SIGNO"},
        {"PUNTO", "DISTANCIA_REAL"}, {"PUNTOCONS", "CURVATURA"}, {"PUNTOCONS", "DISTANCIA"},
        {"PUNTOCONS", "SIGNO"}};
    for (const auto& [tabla, columna] : atributos) {
        ODynaset filas;
        // FAM identifies a column by object number and column number. The joins with user_objects
        // and user_tab_columns turn the table and column names into that pair, and a row without a
        // margin is not counted.
        if (filas.Open(db, fmt::format("SELECT COUNT(*) AS n FROM FAM f, user_objects o, "
                                       "user_tab_columns c WHERE f.\"OBJ#\" = o.object_id AND "
                                       "c.table_name = o.object_name AND f.\"COL#\" = c.column_id "
                                       "AND f.Margen IS NOT NULL AND o.object_name = '{}' AND "
                                       "c.column_name = '{}'",
                                       tabla, columna)) != 0)
            return false;
        // Exactly one margin per attribute is accepted; none or several are both a problem.
        if (!filas.IsEOF() && Entero(filas, "n") == 1) continue;
        problemas.push_back(
            fmt::format("FAM no tiene el margen difuso de {}.{}: las búsquedas no pueden comparar "
                        "esa columna.",
                        tabla, columna));
    }
    return true;
}

// The schema's own spelling of a table the catalog names in its case; empty
// when it is not one of the six.
std::string DeLaColeccion(const std::string& tabla) {
    // Both sides are put in upper case, so the catalog may use either: "PUNTOCONS" gives
    // "PuntoCons".
    for (const auto& t : TablasEsperadas())
        if (Mayusculas(t.tabla) == Mayusculas(tabla)) return t.tabla;
    // Empty makes ComprobarDisparadores pass over triggers on tables that are not in the list,
    // such as ones the user added to the same database.
    return "";
}

// Trazalia installs no trigger but those of its change counter: any other on
// its tables changes what a search writes and reads.
bool ComprobarDisparadores(ODatabase& db, std::vector<std::string>& problemas) {
    ODynaset filas;
    // The dialect supplies the query, whose rows must have the columns tabla and nombre read
    // below.
    if (filas.Open(db, db.Dialecto().ConsultaDisparadores()) != 0) return false;
    for (; !filas.IsEOF(); filas.MoveNext())
        if (const std::string tabla = DeLaColeccion(Texto(filas, "tabla"));
            !tabla.empty() && !EsDisparadorDeCambios(Texto(filas, "nombre")))
            problemas.push_back(fmt::format(
                "La tabla {} tiene un disparador que no es de Trazalia («{}»): cambia lo que "
                "escriben el registro o la búsqueda (elimínelo con DROP TRIGGER).",
                tabla, Texto(filas, "nombre")));
    return true;
}

bool ComprobarTemporales(ODatabase& db, std::vector<std::string>& problemas) {
    const auto grupos = GruposTemporales(db);
    if (std::holds_alternative<FalloOperacion>(grupos)) return false;
    // A temporary group whose evaluation is still running is in use and is not a problem, so only
    // those with a dead owner are reported. RecogerTemporales is the repair for them.
    for (const auto& grupo : std::get<std::vector<std::string>>(grupos))
        if (DuenoMuerto(grupo))
            problemas.push_back(fmt::format(
                "El grupo temporal «{}» quedó de una evaluación que ya no está en marcha.", grupo));
    return true;
}

// The rows a search leaves in its working tables only while it runs.
struct Restos {
    int puntoCons = 0;
    int puntoM = 0;
    int penalizadas = 0;
};

std::optional<Restos> ContarRestos(ODatabase& db) {
    // Each select must call its count n, the name read here. The output is written only after the
    // query ran.
    const auto contar = [&](const char* select, int* n) {
        ODynaset filas;
        if (filas.Open(db, select) != 0) return false;
        *n = filas.IsEOF() ? 0 : Entero(filas, "n");
        return true;
    };
    Restos r;
    // Stops at the first count that fails, and the caller gets nullopt instead of counts that are
    // partly zero for lack of data. A NULL penalty counts as a leftover, because <> 0 alone would
    // miss it.
    if (!contar("SELECT COUNT(*) AS n FROM PuntoCons", &r.puntoCons) ||
        !contar("SELECT COUNT(*) AS n FROM PuntoM", &r.puntoM) ||
        !contar("SELECT COUNT(*) AS n FROM Imagen WHERE Penalizacion IS NULL OR Penalizacion <> 0",
                &r.penalizadas))
        return std::nullopt;
    return r;
}

constexpr const char* kBusquedaEnMarcha =
    "Hay una búsqueda en marcha: las tablas de trabajo no se han comprobado.";

// Holds the working tables for the caller: nullptr (and a note) when a search
// runs or the reservation fails.
std::unique_ptr<CBloqueoBusqueda> ReservarTablasTrabajo(ODatabase& db,
                                                        std::vector<std::string>& notas) {
    auto reserva = db.BloqueoBusqueda();
    std::string error;
    switch (reserva->Reservar(&error)) {
        case CBloqueoBusqueda::Estado::Reservada:
            return reserva;
        case CBloqueoBusqueda::Estado::Ocupada:
            notas.emplace_back(kBusquedaEnMarcha);
            return nullptr;
        case CBloqueoBusqueda::Estado::Fallo:
            break;
    }
    // A reservation that fails is told as a note with the lock's own error text, not as a failure
    // of the whole operation. Callers therefore cannot tell it from a busy search by the nullptr,
    // and need not.
    notas.push_back("No se han comprobado las tablas de trabajo: " + error);
    return nullptr;
}

bool ComprobarTrabajo(ODatabase& db, ComprobacionColeccion& c) {
    // Held until the function returns, so that no search fills the tables between the count and
    // the report. Without it the rows of a running search would look like leftovers.
    const auto reserva = ReservarTablasTrabajo(db, c.notas);
    // Not being able to look is a success here, since the note has already been added; only a
    // count that fails returns false.
    if (!reserva) return true;
    const auto restos = ContarRestos(db);
    if (!restos) return false;
    const std::pair<const char*, int> tablas[] = {{"PuntoCons", restos->puntoCons},
                                                  {"PuntoM", restos->puntoM}};
    for (const auto& [tabla, filas] : tablas)
        if (filas > 0)
            c.problemas.push_back(fmt::format(
                "La tabla de trabajo {} tiene {} sin ninguna búsqueda en marcha: cambiarían la "
                "próxima búsqueda.",
                tabla, Plural(filas, "fila", "filas")));
    if (restos->penalizadas > 0)
        c.problemas.push_back(
            fmt::format("{} una penalización sin ninguna búsqueda en marcha.",
                        Plural(restos->penalizadas, "imagen tiene", "imágenes tienen")));
    return true;
}

bool ComprobarDatos(ODatabase& db, std::vector<std::string>& problemas) {
    for (const auto& regla : Reglas())
        if (!Aplicar(db, regla, problemas)) return false;
    // Built on each call, unlike Reglas, because the texts depend on the dialect of this
    // connection.
    for (const auto& regla : ReglasDeValores(db.Dialecto()))
        if (!Aplicar(db, regla, problemas)) return false;
    return true;
}

// ---- Repair ----

bool Ejecutar(ODatabase& db, const std::string& sql) { return db.ExecuteSQL(sql) == 0; }

bool ReconstruirIndices(ODatabase& db, std::vector<std::string>& hechas) {
    // The sentence is added only after all six tables are done: a failure at the third returns
    // false and lists nothing, though the first two were rebuilt.
    for (const auto& t : TablasEsperadas())
        if (!Ejecutar(db, db.Dialecto().ReconstruirIndices(t.tabla))) return false;
    hechas.emplace_back("Reconstruidos los índices de las seis tablas de la colección.");
    return true;
}

bool VaciarRestos(ODatabase& db, std::vector<std::string>& hechas) {
    // Here the note goes into the list of things done, so a repair during a search says there that
    // the working tables were not checked. The reservation lasts through the deletes and the
    // update below.
    const auto reserva = ReservarTablasTrabajo(db, hechas);
    if (!reserva) return true;
    const auto restos = ContarRestos(db);
    if (!restos) return false;
    const std::pair<const char*, int> tablas[] = {{"PuntoCons", restos->puntoCons},
                                                  {"PuntoM", restos->puntoM}};
    for (const auto& [tabla, filas] : tablas) {
        // A table already empty is neither touched nor mentioned, so hechas lists only real
        // changes.
        if (filas == 0) continue;
        if (!Ejecutar(db, db.Dialecto().VaciarTabla(tabla))) return false;
        hechas.push_back(fmt::format("Vaciada la tabla de trabajo {} ({}).", tabla,
                                     Plural(filas, "fila", "filas")));
    }
    if (restos->penalizadas == 0) return true;
    // The same condition as in ContarRestos, so the number in the sentence is that of the rows
    // changed while the reservation is held. IS NULL has to be there for the missing penalties to
    // be set to 0 as well.
    if (!Ejecutar(db,
                  "UPDATE Imagen SET Penalizacion = 0 WHERE Penalizacion IS NULL OR "
                  "Penalizacion <> 0"))
        return false;
    hechas.push_back(fmt::format("Puesta a 0 la penalización de {}.",
                                 Plural(restos->penalizadas, "imagen", "imágenes")));
    return true;
}

bool RehacerPaquetes(ODatabase& db, std::vector<std::string>& hechas) {
    // The installation goes first, and its failure skips the rebuild, which would otherwise run
    // without it.
    if (InstalarPuntosImagen(db) != 0 || RehacerPuntosImagen(db) != 0) return false;
    hechas.emplace_back(
        "Rehecha la copia empaquetada de los puntos de cada imagen (PuntosImagen).");
    return true;
}

bool RecogerTemporales(ODatabase& db, std::vector<std::string>& hechas) {
    const auto eliminados = RecogerGruposTemporalesHuerfanos(db);
    if (std::holds_alternative<FalloOperacion>(eliminados)) return false;
    // One sentence per group removed; when there was none the list stays as it was and the step
    // still succeeds.
    for (const auto& grupo : std::get<std::vector<std::string>>(eliminados))
        hechas.push_back(fmt::format(
            "Eliminado el grupo temporal «{}», de una evaluación que ya no está en marcha, con sus "
            "imágenes.",
            grupo));
    return true;
}

}  // namespace

ComprobacionColeccion ComprobarColeccion(ODatabase& db) {
    ComprobacionColeccion c;
    bool completas = true;
    // The && stops at the first step that cannot finish, so the later ones do not run on a
    // connection that just failed. What was found until then stays in c.problemas. ComprobarTablas
    // has filled completas by the time it is read below.
    bool terminada = ComprobarIntegridad(db, c.problemas) &&
                     ComprobarTablas(db, c.problemas, &completas) &&
                     ComprobarFam(db, c.problemas) && ComprobarDisparadores(db, c.problemas);
    // The missing columns are already among the problems. This note tells why there is nothing
    // about the data, whose queries would fail on columns that do not exist.
    if (terminada && !completas)
        c.notas.emplace_back(
            "Las reglas de los datos no se han comprobado: antes deben estar todas las columnas.");
    if (terminada && completas)
        terminada = ComprobarDatos(db, c.problemas) && ComprobarTemporales(db, c.problemas) &&
                    ComprobarTrabajo(db, c);
    // fallo may come together with problems, or with none. An empty list of problems therefore
    // means a sound collection only when fallo is not set.
    if (!terminada) c.fallo = FalloExplicado(db, "No se pudo terminar la comprobación.");
    return c;
}

ReparacionColeccion RepararColeccion(ODatabase& db) {
    ReparacionColeccion r;
    // The order matters: the orphaned groups and their images go before the packed copy is
    // rebuilt, so the copy is made from the images that remain. A failure stops the rest, and
    // hechas still tells the steps completed before it.
    const bool terminada = ReconstruirIndices(db, r.hechas) && RecogerTemporales(db, r.hechas) &&
                           VaciarRestos(db, r.hechas) && RehacerPaquetes(db, r.hechas);
    if (!terminada) r.fallo = FalloExplicado(db, "No se pudo terminar la reparación.");
    return r;
}

std::string ResumenComprobacion(const ComprobacionColeccion& comprobacion,
                                const CDialecto& dialecto) {
    // Only the problems are counted. The caller has to tell fallo and notas by itself, since an
    // interrupted check with no problems would get the sentence of a finished one.
    const auto n = comprobacion.problemas.size();
    if (n == 1) return "La comprobación ha encontrado 1 problema.";
    if (n > 1) return fmt::format("La comprobación ha encontrado {} problemas.", n);
    // With no integrity query in the dialect, ComprobarIntegridad passed without looking at
    // anything, so the sentence limits itself to Trazalia's own rules.
    if (!dialecto.ComprobacionIntegridad())
        return "Comprobación terminada: sin problemas en las reglas de Trazalia (este servidor "
               "no tiene una comprobación de integridad de la base de datos).";
    return "Comprobación terminada: sin problemas.";
}
