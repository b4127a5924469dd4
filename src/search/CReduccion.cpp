#include "search/CReduccion.h"

#include <utility>
#include <vector>

#include "db/ODatabase.h"
#include "db/ODynaset.h"
#include "search/CTablasTrabajo.h"
#include "search/ParametroEnlazado.h"
#include "search/Penalizacion.h"

namespace {

constexpr const char* kNombre = "NOMBRE";

std::string Entero(long v) { return std::to_string(v); }

// The order of the point that inherits a removed point's distance: its
// predecessor along the closed contour.
int Predecesor(int orden, int p) { return orden == 1 ? p : orden - 1; }

// Steps k - 1 rows forward and reads the row there, if any.
bool LeerFila(ODynaset& cursor, int k, const char* columnaId, int* id, int* orden, int* distancia,
              int* curvatura) {
    for (int i = 1; i < k && !cursor.IsEOF(); ++i) cursor.MoveNext();
    if (cursor.IsEOF()) return false;
    if (columnaId != nullptr) cursor.GetFieldValue(columnaId, id);
    cursor.GetFieldValue("Orden", orden);
    cursor.GetFieldValue("Distancia", distancia);
    cursor.GetFieldValue("Curvatura", curvatura);
    return true;
}

}  // namespace

CReduccion::CReduccion(ODatabase& db, CTablasTrabajo& tablas, int penalizacion)
    : db_(db), tablas_(tablas), penalizacion_(penalizacion) {}

bool CReduccion::ElegirPuntoCandidato(const std::string& nombre, const std::string& orden, int k,
                                      PuntoQuitado* punto) {
    CParametroEnlazado parametro(db_, kNombre, nombre);
    ODynaset cursor;
    if (cursor.Open(db_,
                    "SELECT IdPunto,Orden,Distancia,Curvatura FROM PuntoCons WHERE INombre = :" +
                        std::string(kNombre) + " ORDER BY " + orden) != 0) {
        return false;
    }
    return LeerFila(cursor, k, "IdPunto", &punto->id, &punto->orden, &punto->distancia,
                    &punto->curvatura);
}

void CReduccion::CerrarHuecoCandidato(const std::string& nombre, const PuntoQuitado& punto, int p) {
    CParametroEnlazado parametro(db_, kNombre, nombre);
    const std::string esImagen = std::string(" WHERE Nombre = :") + kNombre;
    const std::string esCandidato = std::string(" AND INombre = :") + kNombre;
    db_.ExecuteSQL("UPDATE Imagen SET Penalizacion = Penalizacion + " +
                   Entero(CalcularPenalizacion(punto.curvatura, p, penalizacion_)) + esImagen);
    db_.ExecuteSQL("UPDATE PuntoCons SET Distancia = Distancia + " + Entero(punto.distancia) +
                   " WHERE Orden = " + Entero(Predecesor(punto.orden, p)) + esCandidato);
    db_.ExecuteSQL(
        "UPDATE PuntoCons SET IdPunto = IdPunto - 1, Orden = Orden - 1 WHERE IdPunto > " +
        Entero(punto.id) + esCandidato);
}

void CReduccion::ReducirCandidato(const std::string& nombre, int p, int target) {
    for (; p > target; --p) {
        PuntoQuitado punto;
        if (!ElegirPuntoCandidato(nombre, "Curvatura,Orden", 1, &punto)) return;
        db_.ExecuteSQL("DELETE FROM PuntoCons WHERE IdPunto = " + Entero(punto.id));
        CerrarHuecoCandidato(nombre, punto, p);
    }
}

void CReduccion::QuitarPuntoCandidato(const std::string& nombre, int p, int k) {
    PuntoQuitado punto;
    if (!ElegirPuntoCandidato(nombre, "Orden", k, &punto)) return;
    {
        CParametroEnlazado parametro(db_, kNombre, nombre);
        db_.ExecuteSQL("DELETE FROM PuntoCons WHERE Orden = " + Entero(punto.orden) +
                       " AND INombre = :" + kNombre);
    }
    CerrarHuecoCandidato(nombre, punto, p);
}

bool CReduccion::ElegirPuntoModelo(const std::string& orden, int k, PuntoQuitado* punto) {
    ODynaset cursor;
    if (cursor.Open(db_, "SELECT * FROM PuntoM ORDER BY " + orden) != 0) return false;
    return LeerFila(cursor, k, nullptr, nullptr, &punto->orden, &punto->distancia,
                    &punto->curvatura);
}

void CReduccion::CerrarHuecoModelo(const PuntoQuitado& punto, int m, int p) {
    db_.ExecuteSQL("DELETE FROM PuntoM WHERE Orden = " + Entero(punto.orden));
    db_.ExecuteSQL(
        "UPDATE Imagen SET Penalizacion = Penalizacion + " +
        Entero(CalcularPenalizacion(punto.curvatura, p, penalizacion_)) +
        " WHERE Nombre IN (SELECT INombre FROM PuntoCons WHERE NumPuntos = " + Entero(m) + ")");
    db_.ExecuteSQL("UPDATE PuntoM SET Distancia = Distancia + " + Entero(punto.distancia) +
                   " WHERE Orden = " + Entero(Predecesor(punto.orden, p)));
    db_.ExecuteSQL("UPDATE PuntoM SET Orden = Orden - 1 WHERE Orden > " + Entero(punto.orden));
}

void CReduccion::ReducirModelo(const CModelo& modelo, int m, int n) {
    tablas_.EscribirModelo(modelo);
    for (int p = n; p > m; --p) {
        PuntoQuitado punto;
        if (!ElegirPuntoModelo("Curvatura,Orden", 1, &punto)) return;
        CerrarHuecoModelo(punto, m, p);
    }
}

void CReduccion::QuitarPuntoModelo(const CModelo& modelo, int m, int k) {
    tablas_.EscribirModelo(modelo);
    PuntoQuitado punto;
    if (!ElegirPuntoModelo("Orden", k, &punto)) return;
    CerrarHuecoModelo(punto, m, m + 1);
}

void CReduccion::CopiarCandidatosMayores(int lo, int hi, int k, int destino) {
    const std::string rango = " NumPuntos > " + Entero(lo) + " AND NumPuntos <= " + Entero(hi);
    db_.ExecuteSQL(
        "INSERT INTO PuntoCons SELECT IdPunto,Signo,Distancia,Curvatura,Orden,INombre FROM "
        "Imagen,Punto WHERE Nombre = INombre AND" +
        rango);
    // Read the images first: the reductions write while the list is walked.
    std::vector<std::pair<std::string, int>> imagenes;
    {
        ODynaset cursor;
        cursor.Open(db_, "SELECT Nombre,NumPuntos FROM Imagen WHERE" + rango);
        for (; !cursor.IsEOF(); cursor.MoveNext()) {
            std::string nombre;
            int p = 0;
            cursor.GetFieldValue("Nombre", &nombre);
            cursor.GetFieldValue("NumPuntos", &p);
            imagenes.emplace_back(std::move(nombre), p);
        }
    }
    for (const auto& [nombre, p] : imagenes) {
        if (k != 0) {
            QuitarPuntoCandidato(nombre, p, k);
        } else {
            ReducirCandidato(nombre, p, destino);
        }
    }
}
