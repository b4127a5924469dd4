#include "db/fsql/ServidorFSQL.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <vector>

#include "db/CDialecto.h"
#include "db/ODatabase.h"
#include "db/ODynaset.h"
#include "db/fsql/CatalogoBD.h"
#include "db/fsql/TrozosFSQL.h"

namespace {

constexpr const char* kFilasSesion =
    "SELECT INDICE FROM FSQL_QUERY WHERE SESSIONID = USERENV('SESSIONID')";
constexpr const char* kBorrarSesion =
    "DELETE FROM FSQL_QUERY WHERE SESSIONID = USERENV('SESSIONID')";

std::string NombreTrozo(std::size_t indice) { return fmt::format("FSQL_TROZO{}", indice); }

// All pieces in one statement: the rows appear together or not at all.
int GuardarTrozos(ODatabase& db, const std::vector<std::string>& trozos) {
    OParameterCollection& parametros = db.GetParameters();
    std::vector<std::string> filas;
    for (std::size_t k = 0; k < trozos.size(); ++k) {
        parametros.Set(NombreTrozo(k + 1), trozos[k]);
        filas.push_back(fmt::format("(USERENV('SESSIONID'), {}, :{})", k + 1, NombreTrozo(k + 1)));
    }
    const int estado = db.ExecuteSQL(fmt::format(
        "INSERT INTO FSQL_QUERY (SESSIONID, INDICE, ATRIBUTO) VALUES {}", fmt::join(filas, ", ")));
    for (std::size_t k = 0; k < trozos.size(); ++k) parametros.Remove(NombreTrozo(k + 1));
    return estado;
}

}  // namespace

TraduccionFSQL CompilarEnBaseDatos(ODatabase& db, const std::string& fsql) {
    CCatalogoBD catalogo(db);
    return CompilarFSQL(fsql, catalogo, db.Dialecto().Fsql());
}

// A session that left no rows ends without a write, which would wait for a
// lock that another connection holds.
int FSQL_FIN(ODatabase& db) {
    ODynaset filas;
    if (filas.Open(db, kFilasSesion) == 0 && filas.IsEOF()) return 0;
    return db.ExecuteSQL(kBorrarSesion);
}

int FSQL2SQL(ODatabase& db, const std::string& fsql) {
    if (FSQL_FIN(db) != 0) return static_cast<int>(CodigoFSQL::kAlmacenamiento);
    const TraduccionFSQL traduccion = CompilarEnBaseDatos(db, fsql);
    if (traduccion.error.Hay()) return traduccion.error.Numero();
    std::vector<std::string> trozos;
    if (!PartirEnTrozos(traduccion.sql, kLongitudTrozo, &trozos))
        return static_cast<int>(CodigoFSQL::kTraduccionLarga);
    if (GuardarTrozos(db, trozos) != 0) return static_cast<int>(CodigoFSQL::kAlmacenamiento);
    return 0;
}

void InstalarServidorFSQL(ODatabase& db) {
    // A translation that cannot be stored fails the block with the database's
    // error, as a failed statement of the stored procedure would.
    db.RegistrarProcedimiento(db.Dialecto().LlamadaFSQL2SQL(), [](ODatabase& conexion) {
        OParameterCollection& parametros = conexion.GetParameters();
        const int numero = FSQL2SQL(conexion, parametros.GetText("SSQL"));
        parametros.Set("NUMERR", static_cast<long long>(numero));
        if (numero == static_cast<int>(CodigoFSQL::kAlmacenamiento))
            return static_cast<int>(conexion.ErrorNumber());
        return 0;
    });
    db.RegistrarProcedimiento(kBloqueFSQLFin,
                              [](ODatabase& conexion) { return FSQL_FIN(conexion); });
}
