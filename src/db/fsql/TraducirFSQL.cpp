#include "db/fsql/TraducirFSQL.h"

#include "db/CDialecto.h"
#include "db/ODatabase.h"
#include "db/ODynaset.h"
#include "db/fsql/ServidorFSQL.h"

namespace {

constexpr const char* kLeerTraduccion =
    "SELECT ATRIBUTO FROM FSQL_QUERY WHERE ATRIBUTO IS NOT NULL AND "
    "SESSIONID=USERENV('SESSIONID') ORDER BY INDICE";

bool LeerTraduccion(ODatabase& db, std::string* sql) {
    ODynaset filas;
    if (filas.Open(db, kLeerTraduccion) != 0) return false;
    std::string texto;
    for (; !filas.IsEOF(); filas.MoveNext()) {
        std::string trozo;
        filas.GetFieldValue("ATRIBUTO", &trozo);
        texto += " " + trozo;
    }
    // No rows after a successful call means the translation was lost.
    if (texto.empty()) return false;
    *sql = std::move(texto);
    return true;
}

}  // namespace

bool TraducirFSQL(ODatabase& db, const std::string& fsql, std::string* sql) {
    OParameterCollection& parametros = db.GetParameters();
    parametros.Add("SSQL", fsql);
    parametros.Add("NUMERR", 0LL);
    const int estado = db.ExecuteSQL(db.Dialecto().LlamadaFSQL2SQL());
    const long long numerr = parametros.GetInteger("NUMERR");
    parametros.Remove("SSQL");
    parametros.Remove("NUMERR");
    if (estado != 0 || numerr != 0) return false;
    const bool leida = LeerTraduccion(db, sql);
    // Read once, the rows are of no further use: left in place, every
    // translation of a connection that never ends its use would stay.
    if (leida) db.ExecuteSQL(kBloqueFSQLFin);
    return leida;
}
