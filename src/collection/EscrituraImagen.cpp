#include "collection/EscrituraImagen.h"

#include <initializer_list>
#include <optional>

#include "collection/Imagenes.h"
#include "db/COTransaccion.h"
#include "db/CParametroLigado.h"
#include "db/ODatabase.h"
#include "db/ODynaset.h"

namespace {

// Collisions need a writer that keeps winning the race; a handful of
// attempts is plenty, and a bound keeps a broken database from looping.
constexpr int kIntentos = 10;

struct Intento {
    EstadoEscritura estado = EstadoEscritura::Fallo;
    std::optional<int> maximo;  // the M the attempt numbered from, once read
    std::string error;
};

// MAX(IdPunto); an empty table numbers from 0. nullopt when the query fails.
std::optional<int> LeerMaximo(ODatabase& db) {
    ODynaset filas;
    if (filas.Open(db, "SELECT MAX(IdPunto) as Maxi FROM Punto") != 0 || filas.IsEOF())
        return std::nullopt;
    int maximo = 0;
    filas.GetFieldValue("Maxi", &maximo);
    return maximo;
}

// Numbers go in as parameters so that one prepared statement serves every
// row; the values of a row live on the connection only while it is written.
int InsertarConValores(ODatabase& db, const std::string& sql,
                       std::initializer_list<std::pair<const char*, long long>> valores) {
    auto& parametros = db.GetParameters();
    for (const auto& [nombre, valor] : valores) parametros.Set(nombre, valor);
    const int estado = db.ExecuteSQL(sql);
    for (const auto& [nombre, valor] : valores) parametros.Remove(nombre);
    return estado;
}

int InsertarImagen(ODatabase& db, const DescripcionImagen& d) {
    return InsertarConValores(db,
                              "INSERT INTO Imagen VALUES (:RUTA, :NUMPUNTOS, :LONGITUD, 0, :GRUPO)",
                              {{"NUMPUNTOS", d.numPuntos}, {"LONGITUD", d.longitud}});
}

int InsertarPunto(ODatabase& db, int idPunto, const PuntoCaracteristico& p, int orden) {
    return InsertarConValores(
        db,
        "INSERT INTO Punto VALUES (:IDPUNTO, :SIGNO, :DISTREAL, :DISTANCIA, :CURVATURA, :ORDEN, "
        ":PIXELX, :PIXELY, :RUTA)",
        {{"IDPUNTO", idPunto},
         {"SIGNO", p.signo},
         {"DISTREAL", p.distanciaReal},
         {"DISTANCIA", p.distancia},
         {"CURVATURA", p.curvatura},
         {"ORDEN", orden},
         {"PIXELX", p.pixelx},
         {"PIXELY", p.pixely}});
}

Intento Fallido(ODatabase& db, std::optional<int> maximo) {
    return {EstadoEscritura::Fallo, maximo, db.GetErrorText()};
}

// The Imagen row goes first: on SQLite the first statement of the transaction
// is then a write, which waits for a concurrent writer instead of failing on
// a stale read.
Intento IntentarEscritura(ODatabase& db, const DescripcionImagen& d) {
    COTransaccion transaccion(db);
    if (!transaccion.Iniciada()) return Fallido(db, std::nullopt);
    if (InsertarImagen(db, d) != 0) return Fallido(db, std::nullopt);
    const auto maximo = LeerMaximo(db);
    if (!maximo) return Fallido(db, std::nullopt);
    for (std::size_t i = 0; i < d.puntos.size(); ++i) {
        const int orden = static_cast<int>(i) + 1;
        if (InsertarPunto(db, *maximo + orden, d.puntos[i], orden) != 0) return Fallido(db, maximo);
    }
    if (transaccion.Commit() != 0) return Fallido(db, maximo);
    return {EstadoEscritura::Escrita, maximo, {}};
}

// A failure after M was read is a numbering collision when another writer
// has stored points since: the maximum has moved.
bool FueColision(ODatabase& db, const Intento& intento) {
    return intento.maximo && LeerMaximo(db) != intento.maximo;
}

}  // namespace

ResultadoEscritura EscribirImagen(ODatabase& db, const std::string& ruta, const std::string& grupo,
                                  const DescripcionImagen& d) {
    CParametroLigado pRuta(db, "RUTA", ruta);
    CParametroLigado pGrupo(db, "GRUPO", grupo);
    Intento intento;
    for (int i = 0; i < kIntentos; ++i) {
        intento = IntentarEscritura(db, d);
        if (intento.estado != EstadoEscritura::Fallo || !FueColision(db, intento)) break;
    }
    // The unique index on Imagen.Nombre refuses the row of a path another
    // writer has just registered: that is a duplicate, not a database failure.
    if (intento.estado == EstadoEscritura::Fallo && !intento.maximo && ExisteImagen(db, ruta))
        return {EstadoEscritura::Duplicada, {}};
    return {intento.estado, intento.error};
}
