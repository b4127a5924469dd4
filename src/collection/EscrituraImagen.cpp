#include "collection/EscrituraImagen.h"

#include <initializer_list>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "collection/Imagenes.h"
#include "db/COTransaccion.h"
#include "db/CParametroLigado.h"
#include "db/FilasPorLotes.h"
#include "db/ODatabase.h"
#include "db/ODynaset.h"
#include "db/PuntosEmpaquetados.h"
#include "db/PuntosImagen.h"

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

// One image's rows, a statement each: numbers go in as parameters so that
// one prepared statement serves every row; the values of a row live on the
// connection only while it is written.
int InsertarConValores(ODatabase& db, const std::string& sql,
                       std::initializer_list<std::pair<const char*, long long>> valores) {
    auto& parametros = db.GetParameters();
    for (const auto& [nombre, valor] : valores) parametros.Set(nombre, valor);
    const int estado = db.ExecuteSQL(sql);
    for (const auto& [nombre, valor] : valores) parametros.Remove(nombre);
    return estado;
}

int InsertarImagen(ODatabase& db, const std::string& ruta, const std::string& grupo,
                   const DescripcionImagen& d) {
    CParametroLigado pRuta(db, "RUTA", ruta);
    CParametroLigado pGrupo(db, "GRUPO", grupo);
    return InsertarConValores(db,
                              "INSERT INTO Imagen VALUES (:RUTA, :NUMPUNTOS, :LONGITUD, 0, :GRUPO)",
                              {{"NUMPUNTOS", d.numPuntos}, {"LONGITUD", d.longitud}});
}

int InsertarPuntosDeUna(ODatabase& db, int maximo, const std::string& ruta,
                        const DescripcionImagen& d) {
    CParametroLigado pRuta(db, "RUTA", ruta);
    for (std::size_t i = 0; i < d.puntos.size(); ++i) {
        const PuntoCaracteristico& p = d.puntos[i];
        const long long orden = static_cast<long long>(i) + 1;
        const int estado = InsertarConValores(
            db,
            "INSERT INTO Punto VALUES (:IDPUNTO, :SIGNO, :DISTREAL, :DISTANCIA, :CURVATURA, "
            ":ORDEN, :PIXELX, :PIXELY, :RUTA)",
            {{"IDPUNTO", maximo + orden},
             {"SIGNO", p.signo},
             {"DISTREAL", p.distanciaReal},
             {"DISTANCIA", p.distancia},
             {"CURVATURA", p.curvatura},
             {"ORDEN", orden},
             {"PIXELX", p.pixelx},
             {"PIXELY", p.pixely}});
        if (estado != 0) return estado;
    }
    return 0;
}

OValor Numero(long long n) { return OValor(n); }

int InsertarImagenes(ODatabase& db, const std::string& grupo,
                     const std::vector<ImagenAnalizada>& imagenes) {
    std::vector<OValor> valores;
    for (const ImagenAnalizada& imagen : imagenes) {
        const DescripcionImagen& d = *imagen.descripcion;
        valores.insert(valores.end(), {OValor(imagen.ruta), Numero(d.numPuntos), Numero(d.longitud),
                                       Numero(0), OValor(grupo)});
    }
    return InsertarFilas(db, "Imagen", 5, valores);
}

// Punto rows numbered maximo + 1, maximo + 2, ... image after image, each
// image's points in Orden order.
int InsertarPuntos(ODatabase& db, int maximo, const std::vector<ImagenAnalizada>& imagenes) {
    std::vector<OValor> valores;
    long long idPunto = maximo;
    for (const ImagenAnalizada& imagen : imagenes) {
        long long orden = 0;
        for (const PuntoCaracteristico& p : imagen.descripcion->puntos) {
            valores.insert(valores.end(),
                           {Numero(++idPunto), Numero(p.signo), Numero(p.distanciaReal),
                            Numero(p.distancia), Numero(p.curvatura), Numero(++orden),
                            Numero(p.pixelx), Numero(p.pixely), OValor(imagen.ruta)});
        }
    }
    return InsertarFilas(db, "Punto", 9, valores);
}

// Each image's packed points, numbered as InsertarPuntos numbers its rows.
int InsertarPaquetes(ODatabase& db, int maximo, const std::vector<ImagenAnalizada>& imagenes) {
    std::vector<std::pair<std::string, std::string>> filas;
    long long idPunto = maximo;
    for (const ImagenAnalizada& imagen : imagenes) {
        std::string paquete = EmpaquetadoVacio();
        std::int32_t orden = 0;
        for (const PuntoCaracteristico& p : imagen.descripcion->puntos)
            Empaquetar({Acotado<std::int32_t>(++idPunto), ++orden, p.curvatura, p.distancia,
                        p.distanciaReal, Acotado<std::int8_t>(p.signo), 0},
                       paquete);
        filas.emplace_back(imagen.ruta, std::move(paquete));
    }
    return InsertarPuntosImagen(db, filas);
}

Intento Fallido(ODatabase& db, std::optional<int> maximo) {
    return {EstadoEscritura::Fallo, maximo, db.ExplicarError()};
}

// A lot's rows in multi-row statements; a single image's a row at a time.
int InsertarImagenes(ODatabase& db, const std::string& grupo,
                     const std::vector<ImagenAnalizada>& imagenes, bool variasFilas) {
    if (variasFilas) return InsertarImagenes(db, grupo, imagenes);
    return InsertarImagen(db, imagenes.front().ruta, grupo, *imagenes.front().descripcion);
}

int InsertarPuntos(ODatabase& db, int maximo, const std::vector<ImagenAnalizada>& imagenes,
                   bool variasFilas) {
    if (variasFilas) return InsertarPuntos(db, maximo, imagenes);
    return InsertarPuntosDeUna(db, maximo, imagenes.front().ruta, *imagenes.front().descripcion);
}

// The rows an image had, before it is written anew.
int BorrarFilas(ODatabase& db, const std::vector<ImagenAnalizada>& imagenes) {
    for (const ImagenAnalizada& imagen : imagenes) {
        CParametroLigado pRuta(db, "RUTA", imagen.ruta);
        if (int estado = db.ExecuteSQL("DELETE FROM Punto WHERE INombre = :RUTA")) return estado;
        if (int estado = db.ExecuteSQL("DELETE FROM Imagen WHERE Nombre = :RUTA")) return estado;
    }
    return 0;
}

// The Imagen rows (or the old rows' deletion) go first: on SQLite the first
// statement of the transaction is then a write, which waits for a concurrent
// writer instead of failing on a stale read.
Intento IntentarEscritura(ODatabase& db, const std::string& grupo,
                          const std::vector<ImagenAnalizada>& imagenes, bool reemplazar,
                          bool paquetes) {
    const bool variasFilas = imagenes.size() > 1;
    COTransaccion transaccion(db);
    if (!transaccion.Iniciada()) return Fallido(db, std::nullopt);
    if (reemplazar && BorrarFilas(db, imagenes) != 0) return Fallido(db, std::nullopt);
    if (InsertarImagenes(db, grupo, imagenes, variasFilas) != 0) return Fallido(db, std::nullopt);
    const auto maximo = LeerMaximo(db);
    if (!maximo) return Fallido(db, std::nullopt);
    if (InsertarPuntos(db, *maximo, imagenes, variasFilas) != 0) return Fallido(db, maximo);
    if (paquetes && InsertarPaquetes(db, *maximo, imagenes) != 0) return Fallido(db, maximo);
    if (transaccion.Commit() != 0) return Fallido(db, maximo);
    return {EstadoEscritura::Escrita, maximo, {}};
}

// A failure after M was read is a numbering collision when another writer
// has stored points since: the maximum has moved.
bool FueColision(ODatabase& db, const Intento& intento) {
    return intento.maximo && LeerMaximo(db) != intento.maximo;
}

// The unique index on Imagen.Nombre refuses the row of a path another writer
// has just registered (or one the lot holds twice): that is a duplicate, not a
// database failure.
bool RechazoPorDuplicado(ODatabase& db, const Intento& intento,
                         const std::vector<ImagenAnalizada>& imagenes) {
    if (intento.estado != EstadoEscritura::Fallo || intento.maximo) return false;
    std::unordered_set<std::string_view> rutas;
    for (const ImagenAnalizada& imagen : imagenes) {
        if (!rutas.insert(imagen.ruta).second || ValorO(ExisteImagen(db, imagen.ruta), false))
            return true;
    }
    return false;
}

Intento EscribirConReintentos(ODatabase& db, const std::string& grupo,
                              const std::vector<ImagenAnalizada>& imagenes, bool reemplazar) {
    // Where the packed copy could not be installed (a user who may not
    // create tables), Punto alone holds the points, as before it.
    const bool paquetes = HayPuntosImagen(db);
    Intento intento;
    for (int i = 0; i < kIntentos; ++i) {
        intento = IntentarEscritura(db, grupo, imagenes, reemplazar, paquetes);
        if (intento.estado != EstadoEscritura::Fallo || !FueColision(db, intento)) break;
    }
    return intento;
}

}  // namespace

ResultadoEscritura EscribirImagenes(ODatabase& db, const std::string& grupo,
                                    const std::vector<ImagenAnalizada>& imagenes) {
    if (imagenes.empty()) return {EstadoEscritura::Escrita, {}};
    const Intento intento = EscribirConReintentos(db, grupo, imagenes, false);
    if (RechazoPorDuplicado(db, intento, imagenes)) return {EstadoEscritura::Duplicada, {}};
    return {intento.estado, intento.error};
}

ResultadoEscritura ReemplazarImagen(ODatabase& db, const std::string& ruta,
                                    const std::string& grupo, const DescripcionImagen& d) {
    const Intento intento = EscribirConReintentos(db, grupo, {{ruta, &d}}, true);
    return {intento.estado, intento.error};
}

ResultadoEscritura EscribirImagen(ODatabase& db, const std::string& ruta, const std::string& grupo,
                                  const DescripcionImagen& d) {
    return EscribirImagenes(db, grupo, {{ruta, &d}});
}
