#include "collection/AjustesGrupo.h"

#include "db/CParametroLigado.h"
#include "db/ODatabase.h"
#include "db/ODynaset.h"
#include "settings/COpciones.h"

namespace {

AjustesAnalisis LeerFila(ODynaset& filas) {
    AjustesAnalisis a;
    filas.GetFieldValue("MargenUmbral", &a.margenUmbral);
    filas.GetFieldValue("NumVecinos", &a.numVecinos);
    filas.GetFieldValue("MaxPuntos", &a.maxPuntos);
    filas.GetFieldValue("UmbralCurvInferior", &a.umbralCurvInferior);
    filas.GetFieldValue("UmbralCurvSuperior", &a.umbralCurvSuperior);
    return a;
}

OValor Entero(std::int32_t valor) { return static_cast<long long>(valor); }

}  // namespace

std::optional<AjustesDeGrupo> LeerAjustesGrupo(ODatabase& db, const std::string& grupo) {
    CParametroLigado nombre(db, "GRUPO", grupo);
    ODynaset filas;
    if (filas.Open(db,
                   "SELECT MargenUmbral, NumVecinos, MaxPuntos, UmbralCurvInferior, "
                   "UmbralCurvSuperior FROM AjustesGrupo WHERE GrNombre = :GRUPO") != 0) {
        // A missing table is a statement error, not a failure of the database.
        if (db.FalloDeLaBase()) return std::nullopt;
        return AjustesDeGrupo{};
    }
    if (filas.IsEOF()) return AjustesDeGrupo{};
    return AjustesDeGrupo{LeerFila(filas)};
}

std::optional<COpciones> OpcionesDeGrupo(ODatabase& db, const std::string& grupo,
                                         const COpciones& sesion) {
    const auto leidos = LeerAjustesGrupo(db, grupo);
    if (!leidos) return std::nullopt;
    return leidos->propios ? ConAjustes(sesion, *leidos->propios) : sesion;
}

int GuardarAjustesGrupo(ODatabase& db, const std::string& grupo, const AjustesAnalisis& a) {
    if (int estado = BorrarAjustesGrupo(db, grupo)) return estado;
    return db.ExecuteSQLConValores(
        "INSERT INTO AjustesGrupo (GrNombre, MargenUmbral, NumVecinos, MaxPuntos, "
        "UmbralCurvInferior, UmbralCurvSuperior) VALUES (:GRUPO, :MU, :NV, :MP, :UI, :US)",
        {grupo, Entero(a.margenUmbral), Entero(a.numVecinos), Entero(a.maxPuntos),
         Entero(a.umbralCurvInferior), Entero(a.umbralCurvSuperior)});
}

int BorrarAjustesGrupo(ODatabase& db, const std::string& grupo) {
    CParametroLigado nombre(db, "GRUPO", grupo);
    return db.ExecuteSQL("DELETE FROM AjustesGrupo WHERE GrNombre = :GRUPO");
}

int MaximoPuntosSinAjustesPropios(ODatabase& db) {
    ODynaset filas;
    int maximo = 0;
    if (filas.Open(db,
                   "SELECT Max(NumPuntos) AS Maximo FROM Imagen WHERE GrNombre NOT IN "
                   "(SELECT GrNombre FROM AjustesGrupo)") != 0)
        filas.Open(db, "SELECT Max(NumPuntos) AS Maximo FROM Imagen");
    if (!filas.IsEOF()) filas.GetFieldValue("Maximo", &maximo);
    return maximo;
}
