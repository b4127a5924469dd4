#include "db/fsql/CatalogoBD.h"

#include "db/ODatabase.h"
#include "db/ODynaset.h"

namespace {

constexpr const char* kParametroTabla = "FSQL_TABLA";

// One row per column of the table; HAYFAM tells a FAM row with a NULL
// margin (read as 0) from no FAM row at all. The columns are read with c.*
// because a database installed before user_tab_columns had data_type has no
// such column: naming it would fail, and on PostgreSQL abort the caller's
// transaction.
constexpr const char* kColumnasConMargen =
    "SELECT c.*, f.Margen AS MARGEN, CASE WHEN f.\"OBJ#\" IS NULL THEN 0 ELSE 1 END AS HAYFAM "
    "FROM user_objects o JOIN user_tab_columns c ON c.table_name = o.object_name "
    "LEFT JOIN FAM f ON f.\"OBJ#\" = o.object_id AND f.\"COL#\" = c.column_id "
    "WHERE o.object_name = :FSQL_TABLA ORDER BY c.column_id";

}  // namespace

CCatalogoFSQL::Busqueda CCatalogoBD::BuscarTabla(const std::string& nombre, TablaCatalogo* tabla) {
    const std::string canonico = NombreCanonico(nombre);
    if (const auto it = leidas_.find(canonico); it != leidas_.end()) {
        *tabla = it->second;
        return Busqueda::kEncontrada;
    }
    const Busqueda b = Leer(canonico, tabla);
    if (b == Busqueda::kEncontrada) leidas_[canonico] = *tabla;
    return b;
}

CCatalogoFSQL::Busqueda CCatalogoBD::Leer(const std::string& canonico, TablaCatalogo* tabla) {
    OParameterCollection& parametros = db_.GetParameters();
    parametros.Set(kParametroTabla, canonico);
    ODynaset filas;
    const int estado = filas.Open(db_, kColumnasConMargen);
    parametros.Remove(kParametroTabla);
    if (estado != 0) {
        fallo_ = filas.GetErrorText();
        return Busqueda::kFallo;
    }
    tabla->nombre = canonico;
    tabla->columnas.clear();
    for (; !filas.IsEOF(); filas.MoveNext()) {
        ColumnaCatalogo columna;
        double margen = 0;
        int hayFam = 0;
        filas.GetFieldValue("COLUMN_NAME", &columna.nombre);
        filas.GetFieldValue("DATA_TYPE", &columna.tipo);
        filas.GetFieldValue("MARGEN", &margen);
        filas.GetFieldValue("HAYFAM", &hayFam);
        if (hayFam != 0) columna.margen = margen;
        tabla->columnas.push_back(std::move(columna));
    }
    return tabla->columnas.empty() ? Busqueda::kNoExiste : Busqueda::kEncontrada;
}
