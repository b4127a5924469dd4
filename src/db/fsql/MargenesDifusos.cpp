/*
 * Reads and updates the Curvatura and Distancia margins kept in FAM. A row there is reached in two
 * steps: BuscarFila gets the object and column numbers from the dictionary views, and LeerMargen
 * or EscribirMargen uses that pair as the key. Reading consults PUNTO alone, while writing gives
 * PUNTO and PUNTOCONS the same values inside one transaction. Reading reports any failure as
 * nullopt; writing returns nullopt on success and a described failure otherwise.
 */
#include "db/fsql/MargenesDifusos.h"

#include <fmt/core.h>

#include <array>
#include <string>

#include "db/COTransaccion.h"
#include "db/FalloConexion.h"
#include "db/ODatabase.h"
#include "db/ODynaset.h"

namespace {

// Where one margin lives in FAM.
struct FilaFam {
    int objeto = 0;
    int columna = 0;
};

// The first row's integer, or nullopt when the query fails or has no row.
std::optional<int> Entero(ODatabase& db, const std::string& select, const char* campo) {
    ODynaset filas;
    int valor = 0;
    if (filas.Open(db, select) != 0 || filas.IsEOF()) return std::nullopt;
    // An unreadable field counts as a missing row, so callers cannot tell the causes apart.
    if (filas.GetFieldValue(campo, &valor) != 0) return std::nullopt;
    return valor;
}

std::optional<FilaFam> BuscarFila(ODatabase& db, const std::string& tabla,
                                  const std::string& columna) {
    // The names go into the statement unchanged; callers here pass upper-case constants.
    const auto objeto = Entero(
        db, "SELECT object_id FROM user_objects WHERE object_name='" + tabla + "'", "object_id");
    const auto numero = Entero(db,
                               "SELECT column_id FROM user_tab_columns WHERE table_name = '" +
                                   tabla + "' AND column_name = '" + columna + "'",
                               "column_id");
    // Both numbers are needed, because neither alone identifies a margin.
    if (!objeto || !numero) return std::nullopt;
    return FilaFam{*objeto, *numero};
}

// The column names carry a '#', so they are quoted: unquoted, PostgreSQL
// reads '#' as an operator.
std::optional<int> LeerMargen(ODatabase& db, const FilaFam& fila) {
    return Entero(db,
                  fmt::format("SELECT Margen FROM FAM WHERE \"OBJ#\" = {} AND \"COL#\" = {}",
                              fila.objeto, fila.columna),
                  "Margen");
}

// One UPDATE that must change its row: a missing row would silently keep
// the old margin.
bool EscribirMargen(ODatabase& db, const FilaFam& fila, int margen) {
    // Much is kept one above the margin: 70 stores 71.
    const auto sql =
        fmt::format("UPDATE FAM SET Margen = {}, Much = {} WHERE \"OBJ#\" = {} AND \"COL#\"  = {}",
                    margen, margen + 1, fila.objeto, fila.columna);
    // The row count belongs to the statement just executed, so it is read before anything else
    // runs on db.
    return db.ExecuteSQL(sql) == 0 && db.GetRowsProcessed() == 1;
}

// The database's text, when a statement failed, is the detail too.
FalloOperacion NoGuardados(const ODatabase& db, const std::string& motivo) {
    return FalloDeLaConexion(db, {"No se han podido guardar los márgenes difusos: " + motivo,
                                  IconoMensaje::Advertencia});
}

}  // namespace

std::optional<MargenesDifusos> LeerMargenes(ODatabase& db) {
    const auto curvatura = BuscarFila(db, "PUNTO", "CURVATURA");
    const auto distancia = BuscarFila(db, "PUNTO", "DISTANCIA");
    // Both margins are returned or neither, so a caller never sees half a pair.
    if (!curvatura || !distancia) return std::nullopt;
    const auto margenCurvatura = LeerMargen(db, *curvatura);
    const auto margenDistancia = LeerMargen(db, *distancia);
    if (!margenCurvatura || !margenDistancia) return std::nullopt;
    return MargenesDifusos{*margenCurvatura, *margenDistancia};
}

std::optional<FalloOperacion> EscribirMargenes(ODatabase& db, const MargenesDifusos& m) {
    // The look-ups run before the transaction starts; a missing row is reported only when the loop
    // reaches it. The order must match valores, since entry i of one is written with entry i of
    // the other.
    const std::array<std::optional<FilaFam>, 4> filas = {
        BuscarFila(db, "PUNTO", "CURVATURA"), BuscarFila(db, "PUNTO", "DISTANCIA"),
        BuscarFila(db, "PUNTOCONS", "CURVATURA"), BuscarFila(db, "PUNTOCONS", "DISTANCIA")};
    const std::array<int, 4> valores = {m.curvatura, m.distancia, m.curvatura, m.distancia};
    // Every return before Commit leaves these updates uncommitted by this function, even if
    // earlier rows were already changed.
    COTransaccion transaccion(db);
    if (!transaccion.Iniciada()) return NoGuardados(db, db.GetErrorText());
    for (std::size_t i = 0; i < filas.size(); ++i) {
        if (!filas[i])
            return NoGuardados(db, "el diccionario no describe la tabla de márgenes (FAM).");
        // EscribirMargen fails in two ways. If the database recorded an error, its text is the
        // reason; with error number 0 the UPDATE ran but did not change exactly one row, so a
        // fixed text explains it.
        if (!EscribirMargen(db, *filas[i], valores[i]))
            return NoGuardados(db, db.ErrorNumber() != 0
                                       ? db.GetErrorText()
                                       : "falta una fila de la tabla de márgenes (FAM).");
    }
    // Commit can fail too, so success is reported only after it returns 0.
    if (transaccion.Commit() != 0) return NoGuardados(db, db.GetErrorText());
    return std::nullopt;
}
