/*
 * Reads, looks up and deletes stored images and their points through SQL with bound parameters.
 * Each query binds its values first, opens an ODynaset and copies the rows into plain structs, so
 * nothing returned depends on the open dataset. Most lookups hand a failed query back as a
 * FalloOperacion, separate from an empty result. EliminarImagen joins the pieces: it checks
 * existence, deletes the rows in one transaction and then removes the view bitmaps.
 */
#include "collection/Imagenes.h"

#include <deque>
#include <unordered_set>

#include "collection/MensajesColeccion.h"
#include "collection/RutaImagen.h"
#include "db/COTransaccion.h"
#include "db/CParametroLigado.h"
#include "db/FalloConexion.h"
#include "db/FilasPorLotes.h"
#include "db/ODatabase.h"
#include "db/ODynaset.h"

namespace {

// The value starts at 0, so a column that GetFieldValue leaves unwritten reads as 0.
int Entero(const ODynaset& filas, const char* columna) {
    int valor = 0;
    filas.GetFieldValue(columna, &valor);
    return valor;
}

// The values must follow the member order of PuntoGuardado: all are int, so two swapped columns
// would still compile.
PuntoGuardado LeerFilaPunto(const ODynaset& filas) {
    return {Entero(filas, "IdPunto"),   Entero(filas, "Signo"),     Entero(filas, "Distancia_Real"),
            Entero(filas, "Distancia"), Entero(filas, "Curvatura"), Entero(filas, "Orden"),
            Entero(filas, "pixelx"),    Entero(filas, "pixely")};
}

// The caller must have RUTA bound, since both statements use it. Returning before Commit leaves
// the transaction unfinished, so points are not lost while their image row stays.
bool BorrarFilasEnTransaccion(ODatabase& db) {
    COTransaccion transaccion(db);
    if (!transaccion.Iniciada()) return false;
    if (db.ExecuteSQL("DELETE FROM Punto WHERE INombre = :RUTA") != 0) return false;
    if (db.ExecuteSQL("DELETE FROM Imagen WHERE Nombre = :RUTA") != 0) return false;
    return transaccion.Commit() == 0;
}

}  // namespace

std::variant<std::vector<FilaImagen>, FalloOperacion> ImagenesDeGrupo(ODatabase& db,
                                                                      const std::string& grupo) {
    // Declared before filas and so destroyed after it: the bound value outlasts the dataset that
    // was opened with it. The other lookups keep the same order.
    CParametroLigado nombre(db, "GRUPO", grupo);
    ODynaset filas;
    if (filas.Open(db,
                   "SELECT Imagen.Nombre, NumPuntos, Longitud FROM Imagen, Grupo WHERE "
                   "Imagen.GrNombre = Grupo.Nombre AND GrNombre = :GRUPO ORDER BY "
                   "Imagen.Nombre") != 0)
        return FalloExplicado(db);
    std::vector<FilaImagen> imagenes;
    for (; !filas.IsEOF(); filas.MoveNext()) {
        FilaImagen fila;
        filas.GetFieldValue("Nombre", &fila.nombre);
        fila.numPuntos = Entero(filas, "NumPuntos");
        fila.longitud = Entero(filas, "Longitud");
        imagenes.push_back(std::move(fila));
    }
    return imagenes;
}

std::variant<std::vector<PuntoGuardado>, FalloOperacion> PuntosDeImagen(ODatabase& db,
                                                                        const std::string& ruta) {
    CParametroLigado nombre(db, "RUTA", ruta);
    ODynaset filas;
    if (filas.Open(db, "SELECT * FROM Punto WHERE INombre = :RUTA ORDER BY Orden") != 0)
        return FalloExplicado(db);
    std::vector<PuntoGuardado> puntos;
    for (; !filas.IsEOF(); filas.MoveNext()) puntos.push_back(LeerFilaPunto(filas));
    return puntos;
}

std::optional<Pixel> PixelDePunto(ODatabase& db, const std::string& ruta, int orden) {
    CParametroLigado nombre(db, "RUTA", ruta);
    CParametroLigado pOrden(db, "ORDEN", static_cast<long long>(orden));
    ODynaset filas;
    filas.Open(db, "SELECT pixelx, pixely FROM Punto WHERE INombre = :RUTA AND Orden = :ORDEN");
    if (filas.IsEOF()) return std::nullopt;
    return Pixel{Entero(filas, "pixelx"), Entero(filas, "pixely")};
}

std::variant<std::string, FalloOperacion> GrupoDeImagen(ODatabase& db, const std::string& ruta) {
    CParametroLigado nombre(db, "RUTA", ruta);
    ODynaset filas;
    if (filas.Open(db, "SELECT GrNombre FROM Imagen WHERE Nombre = :RUTA") != 0)
        return FalloExplicado(db);
    std::string grupo;
    // The end-of-data test comes first, so no field is read when there is no row. A group name
    // that cannot be read is answered like a missing image.
    if (filas.IsEOF() || filas.GetFieldValue("GrNombre", &grupo) != 0)
        return FalloRechazo(Mensaje{kMsgImagenInexistente});
    return grupo;
}

std::variant<bool, FalloOperacion> ExisteImagen(ODatabase& db, const std::string& ruta) {
    CParametroLigado nombre(db, "RUTA", ruta);
    ODynaset filas;
    if (filas.Open(db, "SELECT COUNT(*) as Cont FROM Imagen WHERE Nombre = :RUTA") != 0)
        return FalloExplicado(db);
    // COUNT(*) gives one row even when nothing matches, so the answer is in its value, read
    // through the alias Cont.
    return !filas.IsEOF() && Entero(filas, "Cont") != 0;
}

std::vector<bool> ExistenImagenes(ODatabase& db, const std::vector<std::string>& rutas) {
    std::unordered_set<std::string> existentes;
    RecorrerPorLotes(rutas.size(), [&](std::size_t primera, std::size_t cuantas) {
        // A deque builds each parameter in place and does not move the earlier ones as it grows,
        // as a vector would.
        std::deque<CParametroLigado> ligados;
        std::string sql = "SELECT Nombre FROM Imagen WHERE Nombre IN (";
        for (std::size_t k = 0; k < cuantas; ++k) {
            // Parameter numbers restart in each batch while primera + k indexes the whole list.
            // With 300 paths in batches of 256, path 256 is bound as R0 of the second batch. Three
            // paths give "IN (:R0, :R1, :R2)".
            const std::string nombre = "R" + std::to_string(k);
            ligados.emplace_back(db, nombre, rutas[primera + k]);
            sql += k == 0 ? ":" : ", :";
            sql += nombre;
        }
        ODynaset filas;
        filas.Open(db, sql + ")");
        for (; !filas.IsEOF(); filas.MoveNext()) {
            std::string nombre;
            filas.GetFieldValue("Nombre", &nombre);
            existentes.insert(std::move(nombre));
        }
        return 0;
    });
    std::vector<bool> existen;
    // Rows come back in no set order and without the missing paths, so the answers are rebuilt
    // from rutas; a path given twice gets the same answer twice.
    for (const std::string& ruta : rutas) existen.push_back(existentes.contains(ruta));
    return existen;
}

// An image that could not be looked up is not taken for a missing one.
std::optional<FalloOperacion> EliminarImagen(ODatabase& db, const std::string& dirVistas,
                                             const std::string& ruta) {
    // A DELETE that matches no row is not an SQL error, so a missing image has to be detected
    // before deleting.
    const auto existe = ExisteImagen(db, ruta);
    if (std::holds_alternative<FalloOperacion>(existe))
        return FalloExplicado(db, kMsgImagenNoEliminada);
    if (!std::get<bool>(existe)) return FalloRechazo(Mensaje{kMsgImagenInexistente});
    {
        CParametroLigado nombre(db, "RUTA", ruta);
        if (!BorrarFilasEnTransaccion(db)) return FalloExplicado(db, kMsgImagenNoEliminada);
    }
    // Files cannot be rolled back, so the views go after the commit; a failed deletion leaves both
    // the rows and the bitmaps.
    EliminarVistas(dirVistas, FicheroDe(ruta));
    return std::nullopt;
}
