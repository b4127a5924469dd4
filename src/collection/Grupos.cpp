#include "collection/Grupos.h"

#include <fmt/format.h>

#include <algorithm>

#include "collection/AjustesGrupo.h"
#include "collection/GruposTemporales.h"
#include "collection/MensajesColeccion.h"
#include "db/COTransaccion.h"
#include "db/CParametroLigado.h"
#include "db/FalloConexion.h"
#include "db/ODatabase.h"
#include "db/ODynaset.h"
#include "settings/Numeros.h"

namespace {

bool SoloEspacios(const std::string& texto) {
    return std::all_of(texto.begin(), texto.end(), [](char c) { return c == ' '; });
}

bool SoloDigitosYPuntos(const std::string& texto) {
    return std::all_of(texto.begin(), texto.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

// The decimal number the database would accept for the dialog's text: digits
// with at most one point and at least one digit. SQLite would keep "1..2" as
// text in a numeric column, so the refusal is decided here for every backend.
std::optional<double> LeerDecimal(const std::string& texto) {
    if (std::count(texto.begin(), texto.end(), '.') > 1) return std::nullopt;
    if (std::none_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return RealDeTexto(texto);
}

// Whether the group bound as :GRUPO has a row, whatever its sigma holds: a
// damaged one can still be deleted.
std::variant<bool, FalloOperacion> ExisteGrupo(ODatabase& db) {
    ODynaset filas;
    if (filas.Open(db, "SELECT COUNT(*) as Cont FROM Grupo WHERE Nombre = :GRUPO") != 0)
        return FalloExplicado(db, kMsgGrupoNoEliminado);
    int cuenta = 0;
    return !filas.IsEOF() && filas.GetFieldValue("Cont", &cuenta) == 0 && cuenta > 0;
}

// The points of every image of the group, its images, then the group itself.
bool BorrarGrupoEnTransaccion(ODatabase& db) {
    COTransaccion transaccion(db);
    if (!transaccion.Iniciada()) return false;
    const char* sentencias[] = {
        "DELETE FROM Punto WHERE INombre IN (SELECT Nombre FROM Imagen WHERE GrNombre = :GRUPO)",
        "DELETE FROM Imagen WHERE GrNombre = :GRUPO",
        "DELETE FROM Grupo WHERE Nombre = :GRUPO",
        "DELETE FROM AjustesGrupo WHERE GrNombre = :GRUPO",
    };
    for (const char* sql : sentencias)
        if (db.ExecuteSQL(sql) != 0) return false;
    return transaccion.Commit() == 0;
}

// A settings row left by a group of the same name that a version before them
// deleted would otherwise pass to the new group.
bool InsertarGrupo(ODatabase& db, const std::string& nombre, double sigma,
                   const std::optional<AjustesAnalisis>& ajustes) {
    COTransaccion transaccion(db);
    if (!transaccion.Iniciada()) return false;
    {
        CParametroLigado pNombre(db, "GRUPO", nombre);
        CParametroLigado pSigma(db, "SIGMA", sigma);
        if (db.ExecuteSQL("INSERT INTO Grupo VALUES (:GRUPO, :SIGMA)") != 0) return false;
    }
    const auto fallo =
        ajustes ? GuardarAjustesGrupo(db, nombre, *ajustes) : BorrarAjustesGrupo(db, nombre);
    return !fallo && transaccion.Commit() == 0;
}

// The add-group checks' refusals show without an icon, as the system's do.
FalloOperacion Rechazo(std::string texto) {
    return FalloRechazo(Mensaje{std::move(texto), IconoMensaje::Ninguno});
}

}  // namespace

std::variant<std::vector<std::string>, FalloOperacion> NombresDeGrupos(
    ODatabase& db, const std::string& condicion) {
    ODynaset filas;
    if (filas.Open(
            db, fmt::format("SELECT Nombre FROM Grupo WHERE {} ORDER BY Nombre", condicion)) != 0)
        return FalloExplicado(db);
    std::vector<std::string> grupos;
    for (; !filas.IsEOF(); filas.MoveNext()) {
        std::string nombre;
        filas.GetFieldValue("Nombre", &nombre);
        grupos.push_back(std::move(nombre));
    }
    return grupos;
}

std::variant<std::vector<std::string>, FalloOperacion> ListarGrupos(ODatabase& db) {
    return NombresDeGrupos(db, SinGruposTemporales("Nombre"));
}

bool SinGrupos(ODatabase& db) {
    ODynaset grupos;
    if (grupos.Open(db, "SELECT COUNT(*) AS Cont FROM Grupo") != 0 || grupos.IsEOF()) return false;
    int cuenta = -1;
    return grupos.GetFieldValue("Cont", &cuenta) == 0 && cuenta == 0;
}

std::variant<double, FalloOperacion> LeerSigma(ODatabase& db, const std::string& grupo) {
    CParametroLigado nombre(db, "GRUPO", grupo);
    ODynaset filas;
    double sigma = 0;
    if (filas.Open(db, "SELECT Sigma FROM Grupo WHERE Nombre = :GRUPO") != 0)
        return FalloExplicado(db);
    if (filas.IsEOF() || filas.GetFieldValue("Sigma", &sigma) != 0)
        return FalloRechazo(Mensaje{kMsgGrupoInexistente});
    return sigma;
}

bool SigmaValida(const std::string& sigma) {
    if (sigma.empty() || !SoloDigitosYPuntos(sigma)) return false;
    // The images are analysed with the sigma as shown: "0" or "0.001" would be 0.
    const auto valor = LeerDecimal(sigma);
    return valor && SigmaMostrada(*valor) > 0 && SigmaMostrada(*valor) <= kSigmaMaxima;
}

std::optional<FalloOperacion> ComprobarGrupo(const std::string& nombre, const std::string& sigma) {
    if (SoloEspacios(nombre)) return Rechazo(kMsgNombreGrupoIncorrecto);
    if (EsGrupoTemporal(nombre))
        return Rechazo(
            fmt::format("Los nombres que empiezan por «{}» son de los grupos "
                        "temporales de «evaluar»: elija otro nombre.",
                        kPrefijoGrupoTemporal));
    if (nombre.size() > kMaxBytesNombreGrupo)
        return Rechazo(
            fmt::format("El nombre del grupo es demasiado largo ({} bytes): se admiten "
                        "como mucho {}.",
                        nombre.size(), kMaxBytesNombreGrupo));
    if (!SigmaValida(sigma)) return Rechazo(kMsgSigmaIncorrecto);
    return std::nullopt;
}

std::optional<FalloOperacion> AnadirGrupo(ODatabase& db, const std::string& nombre,
                                          const std::string& sigma,
                                          const std::optional<AjustesAnalisis>& ajustes) {
    const auto valor = LeerDecimal(sigma);
    if (!valor) return Rechazo(kMsgGrupoRechazado);
    if (InsertarGrupo(db, nombre, *valor, ajustes)) return std::nullopt;
    // A busy, read-only or full database is not a refused value: say which.
    if (db.FalloDeLaBase())
        return FalloDeLaConexion(db, Mensaje{db.ExplicarError(), IconoMensaje::Ninguno});
    auto rechazo = Rechazo(kMsgGrupoRechazado);
    rechazo.detalle = db.GetErrorText();
    return rechazo;
}

// A group that could not be looked up is not taken for a missing one.
std::optional<FalloOperacion> EliminarGrupo(ODatabase& db, const std::string& grupo) {
    CParametroLigado nombre(db, "GRUPO", grupo);
    const auto existe = ExisteGrupo(db);
    if (const auto* fallo = std::get_if<FalloOperacion>(&existe)) return *fallo;
    if (!std::get<bool>(existe)) return FalloRechazo(Mensaje{kMsgGrupoInexistente});
    if (!BorrarGrupoEnTransaccion(db)) return FalloExplicado(db, kMsgGrupoNoEliminado);
    return std::nullopt;
}
