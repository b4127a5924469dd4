/*
 * Keeps the packed copy of the points in step with Punto. AsegurarPuntosImagen installs the tables
 * if needed, compares the stored revision with the collection's change mark and stops when they
 * agree; otherwise Revisar looks for images without a packing. RehacerPuntosImagen goes to Revisar
 * directly and forces the refill. Revisar does its work in one transaction: lock, refill if
 * needed, note the revision, commit.
 */
#include "db/PuntosImagen.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "db/CDialecto.h"
#include "db/COTransaccion.h"
#include "db/CambiosColeccion.h"
#include "db/ODatabase.h"
#include "db/ODynaset.h"
#include "db/PuntosEmpaquetados.h"

namespace {

// Packings handed to one InsertarPuntosImagen call of the refill.
constexpr std::size_t kImagenesPorEscritura = 4096;

// The revision becomes the counter as it is now, read in the same statement.
int AnotarRevision(ODatabase& db) {
    // Emptied first, so that the table ends up with just the counter's current rows.
    if (int r = db.ExecuteSQL("DELETE FROM PuntosImagenRevision")) return r;
    return db.ExecuteSQL(
        "INSERT INTO PuntosImagenRevision SELECT Coleccion, Contador FROM CambiosColeccion");
}

// One row is enough to answer, hence the limit. A failed query counts as missing, which leads to a
// refill.
bool FaltaAlguna(ODatabase& db) {
    bool falta = false;
    const int r = db.LeerFilasCrudas(
        db.Dialecto().LimitarFilas("SELECT i.Nombre FROM Imagen i WHERE NOT EXISTS (SELECT 1 "
                                   "FROM PuntosImagen p WHERE p.INombre = i.Nombre)",
                                   1),
        {1, 0}, [&](const FilaCruda&) { falta = true; });
    return r != 0 || falta;
}

// Every named image's packing, from its Punto rows (none: an empty packing).
std::optional<std::unordered_map<std::string, std::string>> Empaquetar(ODatabase& db) {
    // Started from Imagen, not Punto, so an image without points still gets a packing and is not
    // reported missing again.
    std::unordered_map<std::string, std::string> paquetes;
    if (db.LeerFilasCrudas("SELECT Nombre FROM Imagen", {1, 0}, [&](const FilaCruda& f) {
            if (!f.textoNulo[0]) paquetes.emplace(f.textos[0], EmpaquetadoVacio());
        }) != 0)
        return std::nullopt;
    std::string anterior;
    // Points into the map, which is not changed during the second read, so it stays valid.
    // Consecutive rows of one image share a single lookup.
    std::string* paquete = nullptr;
    if (db.LeerFilasCrudas(kConsultaPuntos, kFormaPuntos, [&](const FilaCruda& f) {
            if (f.textoNulo[0]) return;
            if (f.textos[0] != anterior || paquete == nullptr) {
                anterior = f.textos[0];
                const auto it = paquetes.find(anterior);
                // Rows whose name is not in Imagen are passed over.
                paquete = it == paquetes.end() ? nullptr : &it->second;
            }
            if (paquete) Empaquetar(PuntoDeFila(f), *paquete);
        }) != 0)
        return std::nullopt;
    return paquetes;
}

// In name order: the table is kept by name, and rows that arrive in its
// order go in at its end.
int Escribir(ODatabase& db, std::unordered_map<std::string, std::string>& paquetes) {
    std::vector<std::pair<std::string, std::string>> filas;
    filas.reserve(paquetes.size());
    while (!paquetes.empty()) {
        // extract hands over the node, so names and packings are moved, not copied, and the map
        // shrinks as the vector grows.
        auto nodo = paquetes.extract(paquetes.begin());
        filas.emplace_back(std::move(nodo.key()), std::move(nodo.mapped()));
    }
    std::sort(filas.begin(), filas.end());
    for (std::size_t i = 0; i < filas.size(); i += kImagenesPorEscritura) {
        const std::size_t hasta = std::min(filas.size(), i + kImagenesPorEscritura);
        // Moving the strings out lets each batch's packings be freed once written: 10000 images go
        // as 4096, 4096 and 1808.
        const std::vector<std::pair<std::string, std::string>> lote(
            std::make_move_iterator(filas.begin() + static_cast<std::ptrdiff_t>(i)),
            std::make_move_iterator(filas.begin() + static_cast<std::ptrdiff_t>(hasta)));
        if (int r = InsertarPuntosImagen(db, lote)) return r;
    }
    return 0;
}

int Rellenar(ODatabase& db) {
    // Clearing the whole table first avoids inserting a second row for an image that already had a
    // packing.
    if (int r = db.ExecuteSQL("DELETE FROM PuntosImagen")) return r;
    auto paquetes = Empaquetar(db);
    if (!paquetes) return static_cast<int>(db.ErrorNumber());
    return Escribir(db, *paquetes);
}

// With Punto kept from other writers, so that no image changes between the
// reading of its rows and the writing of its packing.
int Revisar(ODatabase& db, bool siempre) {
    COTransaccion transaccion(db);
    if (!transaccion.Iniciada()) return static_cast<int>(db.ErrorNumber());
    // A dialect may have no lock statement to give; the work then goes on inside the transaction
    // alone.
    if (const auto bloqueo = db.Dialecto().BloquearPuntos())
        if (int r = db.ExecuteSQL(*bloqueo)) return r;
    if (siempre || FaltaAlguna(db))
        if (int r = Rellenar(db)) return r;
    // Noted even when nothing was missing, so the next AsegurarPuntosImagen can stop at the
    // comparison. It commits together with the packings it vouches for.
    if (int r = AnotarRevision(db)) return r;
    return transaccion.Commit();
}

}  // namespace

bool HayPuntosImagen(ODatabase& db) {
    ODynaset consulta;
    // Existence is judged by whether each query opens, not by its rows. Both tables are needed;
    // the cursor can be reused because Open closes it first.
    return consulta.Open(db, db.Dialecto().ExisteTabla("PuntosImagen")) == 0 &&
           consulta.Open(db, db.Dialecto().ExisteTabla("PuntosImagenRevision")) == 0;
}

int InstalarPuntosImagen(ODatabase& db) {
    return HayPuntosImagen(db) ? 0 : db.ExecuteScript(db.Dialecto().GuionPuntosImagen());
}

int RehacerPuntosImagen(ODatabase& db) { return Revisar(db, true); }

void AsegurarPuntosImagen(ODatabase& db) {
    if (InstalarPuntosImagen(db) != 0) return;
    const std::optional<MarcaCambios> marca = LeerMarcaCambios(db);
    // Without a change mark there is nothing to compare, so no refill is attempted.
    if (!marca || LeerMarca(db, "PuntosImagenRevision") == marca) return;
    // The result is dropped on purpose: callers get no error from this best-effort step.
    Revisar(db, false);
}
