/*
 * Runs the SQL statements a search needs on Imagen, Punto and its working tables, and keeps
 * cuenta_ in step with what those statements do to PuntoCons and the penalties. The counting
 * queries take the optional group as a bound parameter, while copying candidates, resetting
 * penalties and listing images by size work on every group. ReiniciarPenalizaciones relies on two
 * pieces of state, the range last reset and the sizes charged according to cuenta_, so a statement
 * elsewhere that charges images has to be noted through Cuenta().
 */
#include "search/CTablasTrabajo.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "db/CDialecto.h"
#include "db/CParametroLigado.h"
#include "db/FilasPorLotes.h"
#include "db/ODatabase.h"
#include "db/ODynaset.h"
#include "search/CInterfazBusqueda.h"
#include "search/CModelo.h"
#include "search/CTablaCandidatos.h"
#include "search/EnUnaTransaccion.h"

namespace {

// Without the colon: CondicionGrupo adds it in the SQL text, while CParametroLigado binds the bare
// name.
constexpr const char* kParametroGrupo = "GRNOMBRE";

}  // namespace

// NULL needs its own test because NULL <> 0 is not true in SQL. The parentheses keep the OR
// together when the condition is joined to others with AND.
const char* const kPenalizacionPendiente = "(Penalizacion <> 0 OR Penalizacion IS NULL)";

CTablasTrabajo::CTablasTrabajo(ODatabase& db, std::optional<std::string> grupo)
    : db_(db), grupo_(std::move(grupo)) {}

// Begins with AND, so it can only follow an existing WHERE condition. No group gives no text and
// so all groups; a group that is an empty string still gives the condition.
std::string CTablasTrabajo::CondicionGrupo() const {
    return !grupo_ ? "" : std::string(" AND GrNombre = :") + kParametroGrupo;
}

// Shared by the counting queries. nullopt means only that the query could not be opened; a result
// without rows gives 0, and *error is then left untouched.
std::optional<int> CTablasTrabajo::LeerEntero(const std::string& sql, const std::string& columna,
                                              std::string* error) {
    // Bound before Open, and declared before the cursor so that it is destroyed after it. Without
    // a group an empty text is bound, though the SQL then names no parameter.
    CParametroLigado grupo(db_, kParametroGrupo, grupo_.value_or(""));
    ODynaset cursor;
    if (cursor.Open(db_, sql) != 0) {
        *error = db_.ExplicarError();
        return std::nullopt;
    }
    int valor = 0;
    if (!cursor.IsEOF()) cursor.GetFieldValue(columna, &valor);
    return valor;
}

std::optional<int> CTablasTrabajo::CapacidadFases(int lo, int hi, std::string* error) {
    return LeerEntero(
        "SELECT Count(Nombre) AS Cont FROM Imagen WHERE NumPuntos >= " + std::to_string(lo) +
            " AND NumPuntos <= " + std::to_string(hi) + CondicionGrupo(),
        "Cont", error);
}

std::optional<int> CTablasTrabajo::CapacidadPatron(int n, std::string* error) {
    return LeerEntero("SELECT Count(Nombre) AS Cont FROM Imagen WHERE NumPuntos >= " +
                          std::to_string(n) + CondicionGrupo(),
                      "Cont", error);
}

// The join with Imagen is what lets the group condition apply, since GrNombre is a column of
// Imagen and Orden belongs to the points.
std::optional<int> CTablasTrabajo::OrdenMaximo(std::string* error) {
    return LeerEntero(
        "SELECT Max(Orden) AS MaxPunto FROM Punto,Imagen WHERE Nombre = INombre" + CondicionGrupo(),
        "MaxPunto", error);
}

// One row is enough for the answer, so only the end-of-rows test is made and no name is read.
std::optional<bool> CTablasTrabajo::ExistenConPuntos(int k, std::string* error) {
    CParametroLigado grupo(db_, kParametroGrupo, grupo_.value_or(""));
    ODynaset cursor;
    if (cursor.Open(db_, "SELECT Nombre FROM Imagen WHERE NumPuntos = " + std::to_string(k) +
                             CondicionGrupo()) != 0) {
        *error = db_.ExplicarError();
        return std::nullopt;
    }
    return !cursor.IsEOF();
}

PuntosPorImagen CTablasTrabajo::ImagenesConPuntos(int n) {
    PuntosPorImagen imagenes;
    ODynaset cursor;
    cursor.Open(db_, "SELECT Nombre,NumPuntos FROM Imagen WHERE NumPuntos >= " + std::to_string(n));
    for (; !cursor.IsEOF(); cursor.MoveNext()) {
        std::string nombre;
        int numPuntos = 0;
        cursor.GetFieldValue("Nombre", &nombre);
        cursor.GetFieldValue("NumPuntos", &numPuntos);
        imagenes.emplace(std::move(nombre), numPuntos);
    }
    return imagenes;
}

// A refused INSERT returns 0 and leaves cuenta_ as it was. Otherwise the number of images is
// worked out from the rows: with k = 12, 36 rows copied are noted as 3 images. The test on k
// avoids dividing by zero.
long CTablasTrabajo::CopiarCandidatosIguales(int k) {
    const int estado = db_.ExecuteSQL(
        "INSERT INTO PuntoCons SELECT IdPunto,Signo,Distancia,Curvatura,Orden,INombre FROM "
        "Imagen,Punto WHERE Nombre = INombre AND NumPuntos = " +
        std::to_string(k));
    if (estado != 0) return 0;
    const long filas = db_.GetRowsProcessed();
    // An image of k points has k rows.
    cuenta_.AnotarIguales(k, k > 0 ? static_cast<std::size_t>(filas / k) : 0);
    return filas;
}

// Orden itself is not kept: the position in the vector stands for it, so element 0 is the point
// that EscribirModelo wrote with order 1.
std::vector<FilaModelo> CTablasTrabajo::LeerModelo() {
    std::vector<FilaModelo> filas;
    ODynaset cursor;
    cursor.Open(db_, "SELECT * FROM PuntoM ORDER BY Orden");
    for (; !cursor.IsEOF(); cursor.MoveNext()) {
        FilaModelo fila;
        cursor.GetFieldValue("Curvatura", &fila.curvatura);
        cursor.GetFieldValue("Distancia", &fila.distancia);
        cursor.GetFieldValue("Signo", &fila.signo);
        filas.push_back(fila);
    }
    return filas;
}

// Only adds rows, so PuntoM has to be emptied first or the points of an earlier model would share
// the same orders.
void CTablasTrabajo::EscribirModelo(const CModelo& modelo) {
    for (int i = 1; i <= modelo.NumPuntos(); ++i) {
        const PuntoModelo& p = modelo.Punto(i);
        db_.ExecuteSQL("INSERT INTO PuntoM (Orden,Signo,Distancia,Curvatura) VALUES (" +
                       std::to_string(i) + "," + std::to_string(p.signo) + "," +
                       std::to_string(p.distancia) + "," + std::to_string(p.curvatura) + ")");
    }
}

// The name is pasted into the statement as it is, so it must be a fixed table name and not text
// from outside.
void VaciarTablaTrabajo(ODatabase& db, const std::string& tabla) {
    // A user without the right to truncate may still delete.
    if (db.ExecuteSQL(db.Dialecto().VaciarTabla(tabla)) != 0) db.ExecuteSQL("DELETE FROM " + tabla);
}

void CTablasTrabajo::VaciarCandidatos() {
    VaciarTablaTrabajo(db_, "PuntoCons");
    cuenta_.Vaciar();
}

void CTablasTrabajo::DarEstadisticasCandidatos() {
    if (const auto sql = db_.Dialecto().EstadisticasTablaTrabajo("PuntoCons")) db_.ExecuteSQL(*sql);
}

void CTablasTrabajo::VaciarModelo() { VaciarTablaTrabajo(db_, "PuntoM"); }

// After a reset of 10 to 20, a call for 12 to 15 lies inside it and can be narrowed; with sizes 12
// and 14 charged since, the condition becomes NumPuntos IN (12, 14). A call for 15 to 25 is not
// inside, so it resets its whole range and replaces the remembered one instead of joining the two.
// A narrowed reset keeps the wider range.
void CTablasTrabajo::ReiniciarPenalizaciones(int lo, int hi) {
    std::string tamanos =
        "NumPuntos >= " + std::to_string(lo) + " AND NumPuntos <= " + std::to_string(hi);
    // Once this search has reset the range, only the sizes it has charged
    // since can hold a penalty there: the reset reads those images alone, or
    // nothing, and leaves Imagen as resetting the whole range would.
    const bool dentro = reiniciado_ && reiniciado_->first <= lo && hi <= reiniciado_->second;
    // Without a value the full range condition built above stands; an empty list means there is
    // nothing to write, and only cuenta_ is brought up to date.
    if (const auto cobrados = dentro ? cuenta_.CobradosEntre(lo, hi) : std::nullopt) {
        if (cobrados->empty()) {
            cuenta_.Reiniciar(lo, hi);
            return;
        }
        tamanos = fmt::format("NumPuntos IN ({})", fmt::join(*cobrados, ", "));
    }
    // Rows already at 0 are left alone: rewriting them all, several times a
    // search, is what the reset would otherwise spend its time on (and, on
    // PostgreSQL, what bloats Imagen with dead row versions).
    const bool hecho = db_.ExecuteSQL("UPDATE Imagen SET Penalizacion = 0 WHERE " + tamanos +
                                      " AND " + kPenalizacionPendiente) == 0;
    cuenta_.Reiniciar(lo, hi);
    // After a refused reset nothing is known of the range any more.
    if (!hecho)
        reiniciado_.reset();
    else if (!dentro)
        reiniciado_.emplace(lo, hi);
}

// The DELETE and the inserts share one transaction, so the old list is not lost if the new one
// cannot be written.
void CTablasTrabajo::EscribirResultados(const CTablaCandidatos& tabla) {
    EnUnaTransaccion(db_, [&] {
        db_.ExecuteSQL("DELETE FROM Resultado");
        // Row by row from the slots: a million images' values never sit in memory at once.
        const std::vector<ResultadoImagen>& slots = tabla.Slots();
        // The 3 is the number of values the callback appends for each row, so both must change
        // together. Unnamed slots are written too, as the row count is that of all slots.
        InsertarFilas(
            db_, "Resultado", 3, slots.size(), [&](std::size_t i, std::vector<OValor>& valores) {
                valores.insert(valores.end(), {OValor(slots[i].Nombre),
                                               OValor(static_cast<long long>(slots[i].Parecido)),
                                               OValor(static_cast<long long>(slots[i].NumPuntos))});
            });
    });
}
