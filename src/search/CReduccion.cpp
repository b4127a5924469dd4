#include "search/CReduccion.h"

#include <utility>
#include <vector>

#include "db/CParametroLigado.h"
#include "db/ODatabase.h"
#include "db/ODynaset.h"
#include "search/CCandidatoEnReduccion.h"
#include "search/CTablasTrabajo.h"
#include "search/EnUnaTransaccion.h"
#include "search/Penalizacion.h"

namespace {

std::string Entero(long v) { return std::to_string(v); }

// Steps k - 1 rows forward and reads the row there, if any.
bool LeerFila(ODynaset& cursor, int k, int* orden, int* distancia, int* curvatura) {
    for (int i = 1; i < k && !cursor.IsEOF(); ++i) cursor.MoveNext();
    if (cursor.IsEOF()) return false;
    cursor.GetFieldValue("Orden", orden);
    cursor.GetFieldValue("Distancia", distancia);
    cursor.GetFieldValue("Curvatura", curvatura);
    return true;
}

}  // namespace

CReduccion::CReduccion(ODatabase& db, CTablasTrabajo& tablas, int penalizacion)
    : db_(db), tablas_(tablas), penalizacion_(penalizacion) {}

void CReduccion::ReducirCandidato(const std::string& nombre, int p, int target) {
    CCandidatoEnReduccion(db_, nombre, CCandidatoEnReduccion::Leer(db_, nombre), penalizacion_)
        .Reducir(p, target);
}

void CReduccion::QuitarPuntoCandidato(const std::string& nombre, int p, int k) {
    CCandidatoEnReduccion(db_, nombre, CCandidatoEnReduccion::Leer(db_, nombre), penalizacion_)
        .QuitarPosicion(p, k);
}

bool CReduccion::ElegirPuntoModelo(const std::string& orden, int k, PuntoQuitado* punto) {
    ODynaset cursor;
    if (cursor.Open(db_, "SELECT * FROM PuntoM ORDER BY " + orden) != 0) return false;
    return LeerFila(cursor, k, &punto->orden, &punto->distancia, &punto->curvatura);
}

void CReduccion::CerrarHuecoModelo(const PuntoQuitado& punto, int m, int p) {
    db_.ExecuteSQL("DELETE FROM PuntoM WHERE Orden = " + Entero(punto.orden));
    // Charges every image of m points that has points in PuntoCons. The count
    // stands outside the subquery: the same rows, but the subquery no longer
    // depends on the outer row, so it runs once instead of once per image.
    db_.ExecuteSQL("UPDATE Imagen SET Penalizacion = Penalizacion + " +
                   Entero(CalcularPenalizacion(punto.curvatura, p, penalizacion_)) +
                   " WHERE NumPuntos = " + Entero(m) +
                   " AND Nombre IN (SELECT INombre FROM PuntoCons)");
    db_.ExecuteSQL("UPDATE PuntoM SET Distancia = Distancia + " + Entero(punto.distancia) +
                   " WHERE Orden = " + Entero(Predecesor(punto.orden, p)));
    db_.ExecuteSQL("UPDATE PuntoM SET Orden = Orden - 1 WHERE Orden > " + Entero(punto.orden));
}

void CReduccion::ReducirModelo(const CModelo& modelo, int m, int n) {
    EnUnaTransaccion(db_, [&] {
        tablas_.EscribirModelo(modelo);
        for (int p = n; p > m; --p) {
            PuntoQuitado punto;
            if (!ElegirPuntoModelo("Curvatura,Orden", 1, &punto)) return;
            CerrarHuecoModelo(punto, m, p);
        }
    });
}

void CReduccion::QuitarPuntoModelo(const CModelo& modelo, int m, int k) {
    EnUnaTransaccion(db_, [&] {
        tablas_.EscribirModelo(modelo);
        PuntoQuitado punto;
        if (!ElegirPuntoModelo("Orden", k, &punto)) return;
        CerrarHuecoModelo(punto, m, m + 1);
    });
}

void CReduccion::CopiarCandidatosMayores(int lo, int hi, int k, int destino) {
    EnUnaTransaccion(db_, [&] { CopiarYReducir(lo, hi, k, destino); });
}

void CReduccion::CopiarYReducir(int lo, int hi, int k, int destino) {
    const std::string rango = " NumPuntos > " + Entero(lo) + " AND NumPuntos <= " + Entero(hi);
    db_.ExecuteSQL(
        "INSERT INTO PuntoCons SELECT IdPunto,Signo,Distancia,Curvatura,Orden,INombre FROM "
        "Imagen,Punto WHERE Nombre = INombre AND" +
        rango);
    // The images and all their copied points in two queries; the reductions
    // then need none of their own.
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
    std::unordered_map<std::string, std::vector<PuntoCandidato>> puntos = LeerCandidatos();
    for (auto& [nombre, p] : imagenes) {
        CCandidatoEnReduccion candidato(db_, nombre, std::move(puntos[nombre]), penalizacion_);
        if (k != 0) {
            candidato.QuitarPosicion(p, k);
        } else {
            candidato.Reducir(p, destino);
        }
    }
}

std::unordered_map<std::string, std::vector<PuntoCandidato>> CReduccion::LeerCandidatos() {
    std::unordered_map<std::string, std::vector<PuntoCandidato>> puntos;
    ODynaset cursor;
    cursor.Open(db_, "SELECT IdPunto,Orden,Distancia,Curvatura,INombre FROM PuntoCons");
    for (; !cursor.IsEOF(); cursor.MoveNext()) {
        PuntoCandidato p;
        std::string nombre;
        cursor.GetFieldValue("IdPunto", &p.id);
        cursor.GetFieldValue("Orden", &p.orden);
        cursor.GetFieldValue("Distancia", &p.distancia);
        cursor.GetFieldValue("Curvatura", &p.curvatura);
        cursor.GetFieldValue("INombre", &nombre);
        puntos[nombre].push_back(p);
    }
    return puntos;
}
