/*
 * Reads, applies, replaces and removes the row of analysis settings that a group has in
 * AjustesGrupo. Reading keeps a failure apart from having no settings: the first is a
 * FalloOperacion, the second an AjustesDeGrupo with propios empty. OpcionesDeGrupo builds on that
 * reading, and saving is a delete followed by an insert.
 */
#include "collection/AjustesGrupo.h"

#include "db/CParametroLigado.h"
#include "db/FalloConexion.h"
#include "db/ODatabase.h"
#include "db/ODynaset.h"
#include "settings/COpciones.h"

namespace {

// Needs a current row, so the caller tests IsEOF first. The names must match the columns of its
// SELECT.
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

// Call it right after the statement: estado only tells whether it failed, and the explanation
// comes from db.
std::optional<FalloOperacion> FalloSi(ODatabase& db, int estado) {
    if (estado == 0) return std::nullopt;
    return FalloExplicado(db);
}

}  // namespace

std::variant<AjustesDeGrupo, FalloOperacion> LeerAjustesGrupo(ODatabase& db,
                                                              const std::string& grupo) {
    // Declared before the query opens, because the SELECT refers to :GRUPO.
    CParametroLigado nombre(db, "GRUPO", grupo);
    ODynaset filas;
    if (filas.Open(db,
                   "SELECT MargenUmbral, NumVecinos, MaxPuntos, UmbralCurvInferior, "
                   "UmbralCurvSuperior FROM AjustesGrupo WHERE GrNombre = :GRUPO") != 0) {
        // A missing table is a statement error, not a failure of the database.
        if (db.FalloDeLaBase()) return FalloExplicado(db);
        return AjustesDeGrupo{};
    }
    if (filas.IsEOF()) return AjustesDeGrupo{};
    return AjustesDeGrupo{LeerFila(filas)};
}

std::variant<COpciones, FalloOperacion> OpcionesDeGrupo(ODatabase& db, const std::string& grupo,
                                                        const COpciones& sesion) {
    auto leidos = LeerAjustesGrupo(db, grupo);
    if (auto* fallo = std::get_if<FalloOperacion>(&leidos)) return std::move(*fallo);
    const auto& propios = std::get<AjustesDeGrupo>(leidos).propios;
    // The session's options are the base in both cases; with a row of its own, the group's
    // settings are laid over them by ConAjustes.
    return propios ? ConAjustes(sesion, *propios) : sesion;
}

std::optional<FalloOperacion> GuardarAjustesGrupo(ODatabase& db, const std::string& grupo,
                                                  const AjustesAnalisis& a) {
    // Deleting first makes this a replacement and leaves one row per group. If the insert then
    // fails, only a caller's transaction can bring the old row back.
    if (auto fallo = BorrarAjustesGrupo(db, grupo)) return fallo;
    return FalloSi(
        db, db.ExecuteSQLConValores(
                "INSERT INTO AjustesGrupo (GrNombre, MargenUmbral, NumVecinos, MaxPuntos, "
                "UmbralCurvInferior, UmbralCurvSuperior) VALUES (:GRUPO, :MU, :NV, :MP, :UI, :US)",
                {grupo, Entero(a.margenUmbral), Entero(a.numVecinos), Entero(a.maxPuntos),
                 Entero(a.umbralCurvInferior), Entero(a.umbralCurvSuperior)}));
}

std::optional<FalloOperacion> BorrarAjustesGrupo(ODatabase& db, const std::string& grupo) {
    CParametroLigado nombre(db, "GRUPO", grupo);
    return FalloSi(db, db.ExecuteSQL("DELETE FROM AjustesGrupo WHERE GrNombre = :GRUPO"));
}

int MaximoPuntosSinAjustesPropios(ODatabase& db) {
    ODynaset filas;
    int maximo = 0;
    // When this query fails, as it does without the AjustesGrupo table, the second one takes the
    // maximum over every image.
    if (filas.Open(db,
                   "SELECT Max(NumPuntos) AS Maximo FROM Imagen WHERE GrNombre NOT IN "
                   "(SELECT GrNombre FROM AjustesGrupo)") != 0)
        filas.Open(db, "SELECT Max(NumPuntos) AS Maximo FROM Imagen");
    if (!filas.IsEOF()) filas.GetFieldValue("Maximo", &maximo);
    return maximo;
}
