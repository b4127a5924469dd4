/*
 * Finds tables and columns by folding names to upper-case ASCII on both sides of a comparison. The
 * in-memory catalog files a table under its folded name and folds the requested name the same way,
 * so letter case cannot cause a miss. CatalogoTrazalia fills such a catalog with fixed tables,
 * where an empty margin marks an attribute that is not fuzzy.
 */
#include "db/fsql/CatalogoFSQL.h"

std::string NombreCanonico(const std::string& nombre) {
    std::string canonico = nombre;
    // Only bytes a to z change, whatever the locale; digits and UTF-8 accented letters pass
    // through.
    for (char& c : canonico)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return canonico;
}

const ColumnaCatalogo* TablaCatalogo::Buscar(const std::string& columna) const {
    const std::string buscada = NombreCanonico(columna);
    // The pointer returned refers into columnas, so it is valid only while that vector stays
    // unchanged.
    for (const ColumnaCatalogo& c : columnas)
        if (NombreCanonico(c.nombre) == buscada) return &c;
    return nullptr;
}

void CCatalogoMemoria::Anadir(TablaCatalogo tabla) {
    // The key is computed before tabla is moved from. Adding a name again replaces the earlier
    // table.
    std::string clave = NombreCanonico(tabla.nombre);
    tablas_[std::move(clave)] = std::move(tabla);
}

CCatalogoFSQL::Busqueda CCatalogoMemoria::BuscarTabla(const std::string& nombre,
                                                      TablaCatalogo* tabla) {
    const auto it = tablas_.find(NombreCanonico(nombre));
    // On a miss *tabla keeps its previous contents.
    if (it == tablas_.end()) return Busqueda::kNoExiste;
    *tabla = it->second;
    return Busqueda::kEncontrada;
}

CCatalogoMemoria CatalogoTrazalia() {
    CCatalogoMemoria catalogo;
    catalogo.Anadir({"IMAGEN",
                     {{"NOMBRE", {}},
                      {"NUMPUNTOS", {}},
                      {"LONGITUD", {}},
                      {"PENALIZACION", {}},
                      {"GRNOMBRE", {}}}});
    catalogo.Anadir({"PUNTOCONS",
                     {{"IDPUNTO", {}},
                      {"SIGNO", 1.0},
                      {"DISTANCIA", 70.0},
                      {"CURVATURA", 70.0},
                      {"ORDEN", {}, "INTEGER"},
                      {"INOMBRE", {}}}});
    catalogo.Anadir({"PUNTO",
                     {{"IDPUNTO", {}},
                      {"SIGNO", 1.0},
                      {"DISTANCIA_REAL", 50.0},
                      {"DISTANCIA", 70.0},
                      {"CURVATURA", 70.0},
                      {"ORDEN", {}, "INTEGER"},
                      {"PIXELX", {}},
                      {"PIXELY", {}},
                      {"INOMBRE", {}}}});
    return catalogo;
}
