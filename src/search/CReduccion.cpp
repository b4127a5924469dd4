#include "search/CReduccion.h"

#include <future>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "db/CParametroLigado.h"
#include "db/ODatabase.h"
#include "db/ODynaset.h"
#include "search/CCandidatoEnReduccion.h"
#include "search/CTablasTrabajo.h"
#include "search/EnUnaTransaccion.h"
#include "search/EscrituraCandidatos.h"
#include "search/Penalizacion.h"

namespace {

// Images a batch of larger candidates takes.
constexpr int kImagenesPorLote = 4096;

// What LeerCandidatos reads; the statement goes on with NumPuntos and FROM.
constexpr const char* kSelectPuntos = "SELECT IdPunto,Signo,Distancia,Curvatura,Orden,INombre,";

// Steps k - 1 rows forward and reads the row there, if any.
bool LeerFila(ODynaset& cursor, int k, int* orden, int* distancia, int* curvatura) {
    for (int i = 1; i < k && !cursor.IsEOF(); ++i) cursor.MoveNext();
    if (cursor.IsEOF()) return false;
    cursor.GetFieldValue("Orden", orden);
    cursor.GetFieldValue("Distancia", distancia);
    cursor.GetFieldValue("Curvatura", curvatura);
    return true;
}

// The images of more than lo and at most hi points, between two names when given.
std::string CondicionMayores(int lo, int hi, const std::optional<std::string>& desde,
                             const std::optional<std::string>& hasta) {
    std::string condicion =
        "NumPuntos > " + std::to_string(lo) + " AND NumPuntos <= " + std::to_string(hi);
    if (desde) condicion += " AND Nombre > :DESDE";
    if (hasta) condicion += " AND Nombre <= :HASTA";
    return condicion;
}

}  // namespace

CReduccion::CReduccion(ODatabase& db, CTablasTrabajo& tablas, int penalizacion)
    : db_(db), tablas_(tablas), penalizacion_(penalizacion) {}

void CReduccion::ReducirCandidato(const std::string& nombre, int p, int target) {
    ReescribirCandidato(nombre, [&](CCandidatoEnReduccion& c) { c.Reducir(p, target); });
}

void CReduccion::QuitarPuntoCandidato(const std::string& nombre, int p, int k) {
    ReescribirCandidato(nombre, [&](CCandidatoEnReduccion& c) { c.QuitarPosicion(p, k); });
}

void CReduccion::ReescribirCandidato(const std::string& nombre,
                                     const std::function<void(CCandidatoEnReduccion&)>& quitar) {
    // Noted once the work stands: a failed transaction runs it again.
    long long cargo = 0;
    EnUnaTransaccion(db_, [&] {
        cargo = 0;
        CParametroLigado ligado(db_, "NOMBRE", nombre);
        std::vector<CCandidatoEnReduccion> candidatos = LeerCandidatos(
            kSelectPuntos + std::string("0 AS NumPuntos FROM PuntoCons WHERE INombre = :NOMBRE"),
            nullptr);
        if (candidatos.empty()) return;
        quitar(candidatos.front());
        db_.ExecuteSQL("DELETE FROM PuntoCons WHERE INombre = :NOMBRE");
        EscribirCandidatos(db_, candidatos);
        cargo = candidatos.front().Cargo();
    });
    if (cargo != 0) tablas_.Cuenta().Cobrar(nombre, cargo);
}

bool CReduccion::ElegirPuntoModelo(const std::string& orden, int k, PuntoQuitado* punto) {
    ODynaset cursor;
    if (cursor.Open(db_, "SELECT * FROM PuntoM ORDER BY " + orden) != 0) return false;
    return LeerFila(cursor, k, &punto->orden, &punto->distancia, &punto->curvatura);
}

int CReduccion::CerrarHuecoModelo(const PuntoQuitado& punto, int p) {
    db_.ExecuteSQL("DELETE FROM PuntoM WHERE Orden = " + std::to_string(punto.orden));
    db_.ExecuteSQL("UPDATE PuntoM SET Distancia = Distancia + " + std::to_string(punto.distancia) +
                   " WHERE Orden = " + std::to_string(Predecesor(punto.orden, p)));
    db_.ExecuteSQL("UPDATE PuntoM SET Orden = Orden - 1 WHERE Orden > " +
                   std::to_string(punto.orden));
    return CalcularPenalizacion(punto.curvatura, p, penalizacion_);
}

int CReduccion::CobrarCandidatos(int m, int cargo) {
    if (cargo == 0) return 0;
    // Every image of m points that has points in PuntoCons pays: the images
    // of that size are found by their index and each looks its name up in
    // PuntoCons's, instead of collecting every name PuntoCons holds first.
    const bool cobrado =
        db_.ExecuteSQL("UPDATE Imagen SET Penalizacion = Penalizacion + " + std::to_string(cargo) +
                       " WHERE NumPuntos = " + std::to_string(m) +
                       " AND EXISTS (SELECT 1 FROM PuntoCons WHERE INombre = Nombre)") == 0;
    return cobrado ? cargo : 0;
}

void CReduccion::ReducirModelo(const CModelo& modelo, int m, int n) {
    int cargo = 0;
    EnUnaTransaccion(db_, [&] {
        cargo = 0;
        tablas_.EscribirModelo(modelo);
        // The removals' charges go to the candidates in one statement: each
        // image is rewritten once per reduction instead of once per point,
        // and the transaction shows no one the sums in between.
        int suma = 0;
        for (int p = n; p > m; --p) {
            PuntoQuitado punto;
            if (!ElegirPuntoModelo("Curvatura,Orden", 1, &punto)) break;
            suma += CerrarHuecoModelo(punto, p);
        }
        cargo = CobrarCandidatos(m, suma);
    });
    tablas_.Cuenta().CobrarTamano(m, cargo);
}

void CReduccion::QuitarPuntoModelo(const CModelo& modelo, int m, int k) {
    int cargo = 0;
    EnUnaTransaccion(db_, [&] {
        cargo = 0;
        tablas_.EscribirModelo(modelo);
        PuntoQuitado punto;
        if (!ElegirPuntoModelo("Orden", k, &punto)) return;
        cargo = CobrarCandidatos(m, CerrarHuecoModelo(punto, m + 1));
    });
    tablas_.Cuenta().CobrarTamano(m, cargo);
}

void CReduccion::CopiarCandidatosMayores(int lo, int hi, int k, int destino) {
    EnUnaTransaccion(db_, [&] {
        // A few thousand images at a time, in name order: the client holds
        // a batch or two, never all the larger images of the collection.
        std::optional<std::string> hasta = FinDelLote(db_, lo, hi, std::nullopt);
        // Reading and reducing cost about what writing does: with more than
        // one batch, another connection reads while this one writes.
        if (const auto lector = hasta ? db_.OtraConexion() : nullptr)
            return CopiarLeyendoAparte(*lector, lo, hi, k, destino, hasta);
        std::optional<std::string> desde;
        for (;;) {
            CopiarYReducir(LeerMayores(db_, lo, hi, desde, hasta), k, destino);
            if (!hasta) return;
            desde = hasta;
            hasta = FinDelLote(db_, lo, hi, desde);
        }
    });
}

void CReduccion::CopiarLeyendoAparte(ODatabase& lector, int lo, int hi, int k, int destino,
                                     const std::optional<std::string>& hasta) {
    struct Lote {
        Mayores mayores;
        std::optional<std::string> desde, hasta;  // the next batch's, when there is one
        bool ultimo = false;
    };
    const auto leer = [&](std::optional<std::string> desde, std::optional<std::string> fin) {
        Lote lote{LeerMayores(lector, lo, hi, desde, fin), fin, std::nullopt, !fin};
        Reducir(lote.mayores, k, destino);
        if (fin) lote.hasta = FinDelLote(lector, lo, hi, fin);
        return lote;
    };
    std::future<Lote> siguiente = std::async(std::launch::async, leer, std::nullopt, hasta);
    for (;;) {
        Lote lote = siguiente.get();
        if (!lote.ultimo) siguiente = std::async(std::launch::async, leer, lote.desde, lote.hasta);
        Escribir(lote.mayores);
        if (lote.ultimo) return;
    }
}

std::optional<std::string> CReduccion::FinDelLote(ODatabase& db, int lo, int hi,
                                                  const std::optional<std::string>& desde) {
    std::optional<CParametroLigado> ligado;
    if (desde) ligado.emplace(db, "DESDE", *desde);
    ODynaset cursor;
    cursor.Open(db, "SELECT Nombre FROM Imagen WHERE " + CondicionMayores(lo, hi, desde, {}) +
                        " ORDER BY Nombre LIMIT 1 OFFSET " + std::to_string(kImagenesPorLote - 1));
    std::string nombre;
    if (cursor.IsEOF() || cursor.GetFieldValue("Nombre", &nombre) != 0) return std::nullopt;
    return nombre;
}

void CReduccion::CopiarMayores(const Mayores& mayores, int k, int destino) {
    EnUnaTransaccion(db_, [&] { CopiarYReducir(mayores, k, destino); });
}

CReduccion::Mayores CReduccion::LeerMayores(int lo, int hi, const std::optional<std::string>& desde,
                                            const std::optional<std::string>& hasta) {
    return LeerMayores(db_, lo, hi, desde, hasta);
}

CReduccion::Mayores CReduccion::LeerMayores(ODatabase& db, int lo, int hi,
                                            const std::optional<std::string>& desde,
                                            const std::optional<std::string>& hasta) const {
    std::optional<CParametroLigado> ligadoDesde, ligadoHasta;
    if (desde) ligadoDesde.emplace(db, "DESDE", *desde);
    if (hasta) ligadoHasta.emplace(db, "HASTA", *hasta);
    Mayores mayores;
    mayores.candidatos = LeerCandidatos(
        db,
        kSelectPuntos + std::string("NumPuntos FROM Imagen,Punto WHERE Nombre = INombre AND ") +
            CondicionMayores(lo, hi, desde, hasta),
        &mayores.numPuntos);
    return mayores;
}

// The points come straight from Punto and only what is left of each image
// after its reduction reaches PuntoCons: the same rows and charges as copying
// every point and removing them there one statement at a time.
void CReduccion::CopiarYReducir(Mayores mayores, int k, int destino) {
    Reducir(mayores, k, destino);
    Escribir(mayores);
}

void CReduccion::Reducir(Mayores& mayores, int k, int destino) const {
    std::vector<CCandidatoEnReduccion>& candidatos = mayores.candidatos;
    for (std::size_t i = 0; i < candidatos.size(); ++i) {
        if (k != 0) {
            candidatos[i].QuitarPosicion(mayores.numPuntos[i], k);
        } else {
            candidatos[i].Reducir(mayores.numPuntos[i], destino);
        }
    }
}

void CReduccion::Escribir(const Mayores& mayores) {
    const std::vector<CCandidatoEnReduccion>& candidatos = mayores.candidatos;
    EscribirCandidatos(db_, candidatos);
    for (std::size_t i = 0; i < candidatos.size(); ++i)
        tablas_.Cuenta().AnotarCopiado(candidatos[i].Nombre(), mayores.numPuntos[i],
                                       candidatos[i].Cargo());
}

std::vector<CCandidatoEnReduccion> CReduccion::LeerCandidatos(const std::string& sql,
                                                              std::vector<int>* numPuntos) const {
    return LeerCandidatos(db_, sql, numPuntos);
}

std::vector<CCandidatoEnReduccion> CReduccion::LeerCandidatos(ODatabase& db, const std::string& sql,
                                                              std::vector<int>* numPuntos) const {
    struct Leido {
        std::string nombre;
        int numPuntos = 0;
        std::vector<PuntoCandidato> puntos;
    };
    std::unordered_map<std::string, std::size_t> posicion;
    std::vector<Leido> leidos;
    ODynaset cursor;
    cursor.Open(db, sql);
    for (; !cursor.IsEOF(); cursor.MoveNext()) {
        PuntoCandidato p;
        std::string nombre;
        cursor.GetFieldValue("IdPunto", &p.id);
        cursor.GetFieldValue("Orden", &p.orden);
        cursor.GetFieldValue("Distancia", &p.distancia);
        cursor.GetFieldValue("Curvatura", &p.curvatura);
        cursor.GetFieldValue("Signo", &p.signo);
        cursor.GetFieldValue("INombre", &nombre);
        auto [it, nuevo] = posicion.try_emplace(nombre, leidos.size());
        if (nuevo) {
            leidos.push_back({std::move(nombre), 0, {}});
            cursor.GetFieldValue("NumPuntos", &leidos.back().numPuntos);
        }
        leidos[it->second].puntos.push_back(p);
    }
    std::vector<CCandidatoEnReduccion> candidatos;
    for (Leido& l : leidos) {
        candidatos.emplace_back(std::move(l.nombre), std::move(l.puntos), penalizacion_);
        if (numPuntos) numPuntos->push_back(l.numPuntos);
    }
    return candidatos;
}
