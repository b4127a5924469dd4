#include "search/CCandidatoEnReduccion.h"

#include <algorithm>

#include "db/CParametroLigado.h"
#include "db/ODatabase.h"
#include "db/ODynaset.h"
#include "search/Penalizacion.h"

namespace {

long long Valor(int v) { return v; }

}  // namespace

CCandidatoEnReduccion::CCandidatoEnReduccion(ODatabase& db, std::string nombre,
                                             std::vector<PuntoCandidato> puntos, int penalizacion)
    : db_(db), nombre_(std::move(nombre)), puntos_(std::move(puntos)), penalizacion_(penalizacion) {
    std::stable_sort(
        puntos_.begin(), puntos_.end(),
        [](const PuntoCandidato& a, const PuntoCandidato& b) { return a.orden < b.orden; });
}

std::vector<PuntoCandidato> CCandidatoEnReduccion::Leer(ODatabase& db, const std::string& nombre) {
    CParametroLigado parametro(db, "NOMBRE", nombre);
    ODynaset cursor;
    cursor.Open(db,
                "SELECT IdPunto,Orden,Distancia,Curvatura FROM PuntoCons WHERE INombre = :NOMBRE");
    std::vector<PuntoCandidato> puntos;
    for (; !cursor.IsEOF(); cursor.MoveNext()) {
        PuntoCandidato p;
        cursor.GetFieldValue("IdPunto", &p.id);
        cursor.GetFieldValue("Orden", &p.orden);
        cursor.GetFieldValue("Distancia", &p.distancia);
        cursor.GetFieldValue("Curvatura", &p.curvatura);
        puntos.push_back(p);
    }
    return puntos;
}

void CCandidatoEnReduccion::Reducir(int p, int target) {
    for (; p > target && !puntos_.empty(); --p) {
        const auto menor = std::min_element(
            puntos_.begin(), puntos_.end(), [](const PuntoCandidato& a, const PuntoCandidato& b) {
                return a.curvatura != b.curvatura ? a.curvatura < b.curvatura : a.orden < b.orden;
            });
        Quitar(*menor, p, false);
    }
}

void CCandidatoEnReduccion::QuitarPosicion(int p, int k) {
    if (k < 1 || k > static_cast<int>(puntos_.size())) return;
    Quitar(puntos_[k - 1], p, true);
}

void CCandidatoEnReduccion::Quitar(const PuntoCandidato& punto, int p, bool porOrden) {
    const PuntoCandidato quitado = punto;  // `punto` lives in puntos_
    Borrar(quitado, porOrden);
    Cobrar(quitado.curvatura, p);
    DarDistancia(Predecesor(quitado.orden, p), quitado.distancia);
    Renumerar(quitado.id);
}

void CCandidatoEnReduccion::Borrar(const PuntoCandidato& punto, bool porOrden) {
    if (porOrden) {
        CParametroLigado nombre(db_, "NOMBRE", nombre_);
        CParametroLigado orden(db_, "ORDEN", Valor(punto.orden));
        db_.ExecuteSQL("DELETE FROM PuntoCons WHERE Orden = :ORDEN AND INombre = :NOMBRE");
        std::erase_if(puntos_, [&](const PuntoCandidato& q) { return q.orden == punto.orden; });
    } else {
        CParametroLigado id(db_, "ID", Valor(punto.id));
        db_.ExecuteSQL("DELETE FROM PuntoCons WHERE IdPunto = :ID");
        std::erase_if(puntos_, [&](const PuntoCandidato& q) { return q.id == punto.id; });
    }
}

void CCandidatoEnReduccion::Cobrar(int curvatura, int p) {
    CParametroLigado nombre(db_, "NOMBRE", nombre_);
    CParametroLigado valor(db_, "VALOR", Valor(CalcularPenalizacion(curvatura, p, penalizacion_)));
    db_.ExecuteSQL("UPDATE Imagen SET Penalizacion = Penalizacion + :VALOR WHERE Nombre = :NOMBRE");
}

void CCandidatoEnReduccion::DarDistancia(int orden, int distancia) {
    CParametroLigado nombre(db_, "NOMBRE", nombre_);
    CParametroLigado valor(db_, "VALOR", Valor(distancia));
    CParametroLigado predecesor(db_, "ORDEN", Valor(orden));
    db_.ExecuteSQL(
        "UPDATE PuntoCons SET Distancia = Distancia + :VALOR WHERE Orden = :ORDEN AND INombre = "
        ":NOMBRE");
    for (PuntoCandidato& q : puntos_) {
        if (q.orden == orden) q.distancia += distancia;
    }
}

void CCandidatoEnReduccion::Renumerar(int id) {
    CParametroLigado nombre(db_, "NOMBRE", nombre_);
    CParametroLigado quitado(db_, "ID", Valor(id));
    // "IdPunto + 0" keeps the planner on the name's index: a cached plan that
    // ranges over the IdPunto index instead visits every later candidate.
    db_.ExecuteSQL(
        "UPDATE PuntoCons SET IdPunto = IdPunto - 1, Orden = Orden - 1 WHERE INombre = :NOMBRE "
        "AND IdPunto + 0 > :ID");
    for (PuntoCandidato& q : puntos_) {
        if (q.id > id) {
            --q.id;
            --q.orden;
        }
    }
}
