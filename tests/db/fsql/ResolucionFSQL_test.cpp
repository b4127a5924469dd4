/*
 * Resolves parsed queries against a catalog: names are bound to tables of the FROM list, fuzzy
 * conditions receive their margin, and misuse is reported with a code and position. Parsing has to
 * succeed first, because resolution works in place on the parsed tree. Most tests use the
 * in-memory catalog; one uses a catalog that fails, to keep a lookup failure apart from a missing
 * table.
 */
#include "db/fsql/ResolucionFSQL.h"

#include <gtest/gtest.h>

#include "db/fsql/ParserFSQL.h"

namespace {

// A catalog that fails, as a database that cannot be asked does.
class CatalogoCaido : public CCatalogoFSQL {
public:
    // kFallo says the lookup itself failed, which must not be taken for a table that does not
    // exist.
    Busqueda BuscarTabla(const std::string&, TablaCatalogo*) override { return Busqueda::kFallo; }
    std::string TextoFallo() const override { return "sin conexión"; }
};

// Parses and resolves in one go and returns the first error of either step; the tree and the
// tables found are dropped, so it serves tests that look only at the error.
ErrorFSQL Resolver(const std::string& fsql, CCatalogoFSQL& catalogo) {
    ConsultaFSQL c;
    if (ErrorFSQL e = AnalizarFSQL(fsql, &c); e.Hay()) return e;
    std::vector<TablaCatalogo> tablas;
    return ResolverFSQL(c, catalogo, &tablas);
}

TEST(ResolucionFSQL, FillsMarginsAndTables) {
    CCatalogoMemoria catalogo = CatalogoTrazalia();
    ConsultaFSQL c;
    ASSERT_FALSE(
        AnalizarFSQL("SELECT p.Nombre FROM Imagen p, punto WHERE distancia_REAL FEQ 1 THOLD 0", &c)
            .Hay());
    std::vector<TablaCatalogo> tablas;
    ASSERT_FALSE(ResolverFSQL(c, catalogo, &tablas).Hay());
    // tablaResuelta is an index into the FROM list: p.Nombre belongs to Imagen, entry 0, and the
    // unqualified distancia_REAL to punto, entry 1. Names match whatever their case.
    EXPECT_EQ(c.seleccion[0].expresion->tablaResuelta, 0);
    EXPECT_EQ(c.condicion->hijos[0]->tablaResuelta, 1);
    // The margin comes from the catalog, since the query text gives only the value 1 and the
    // threshold 0.
    EXPECT_EQ(c.condicion->margen, 50.0);
}

struct CasoError {
    std::string texto;
    CodigoFSQL codigo;
    std::size_t posicion;
};

class ResolucionFSQLErrores : public testing::TestWithParam<CasoError> {};

TEST_P(ResolucionFSQLErrores, NamesThePosition) {
    CCatalogoMemoria catalogo = CatalogoTrazalia();
    const ErrorFSQL e = Resolver(GetParam().texto, catalogo);
    EXPECT_EQ(e.codigo, GetParam().codigo) << e.mensaje;
    EXPECT_EQ(e.posicion, GetParam().posicion) << e.mensaje;
}

// A qualified name is reported at its qualifier, and a threshold outside the range at the
// condition's attribute: THOLD 1.5 gives 40, where Signo starts. The repeated alias i is reported
// at the second table, position 30.
INSTANTIATE_TEST_SUITE_P(
    Casos, ResolucionFSQLErrores,
    testing::Values(
        CasoError{"SELECT Nombre FROM Imagenes", CodigoFSQL::kTablaDesconocida, 20},
        CasoError{"SELECT Nombres FROM Imagen", CodigoFSQL::kAtributoDesconocido, 8},
        CasoError{"SELECT x.Nombre FROM Imagen", CodigoFSQL::kTablaDesconocida, 8},
        CasoError{"SELECT Imagen.Orden FROM Imagen", CodigoFSQL::kAtributoDesconocido, 8},
        CasoError{"SELECT Nombre FROM Imagen i, Imagen i", CodigoFSQL::kUsoNoValido, 30},
        CasoError{"SELECT Orden FROM Punto, PuntoCons", CodigoFSQL::kAtributoAmbiguo, 8},
        CasoError{"SELECT Nombre FROM Imagen, Punto WHERE Orden FEQ 1 THOLD 0",
                  CodigoFSQL::kAtributoNoDifuso, 40},
        CasoError{"SELECT Nombre FROM Imagen, Punto WHERE Signo FEQ 1 THOLD 1.5",
                  CodigoFSQL::kUsoNoValido, 40},
        CasoError{"SELECT Nombre FROM Imagen, Punto WHERE CDEG(*) > 0", CodigoFSQL::kUsoNoValido,
                  40},
        CasoError{"SELECT Nombre FROM Imagen ORDER BY Parec", CodigoFSQL::kAtributoDesconocido, 36},
        CasoError{"SELECT Nombre FROM Imagen WHERE Parec = 1", CodigoFSQL::kAtributoDesconocido,
                  33}));

// Doble is declared in the select list, so ORDER BY accepts it; the error case ORDER BY Parec
// fails because nothing there declares that name.
TEST(ResolucionFSQL, AliasesServeOrderAndGroupOnly) {
    CCatalogoMemoria catalogo = CatalogoTrazalia();
    EXPECT_FALSE(
        Resolver("SELECT Nombre, NumPuntos * 2 AS Doble FROM Imagen ORDER BY Doble", catalogo)
            .Hay());
}

TEST(ResolucionFSQL, UnreachableCatalogIsAMetadataError) {
    CatalogoCaido caido;
    const ErrorFSQL e = Resolver("SELECT a FROM t", caido);
    EXPECT_EQ(e.codigo, CodigoFSQL::kMetadatos);
    // The catalog's own failure text has to reach the message, or the cause would be lost.
    EXPECT_NE(e.mensaje.find("sin conexión"), std::string::npos);
}

}  // namespace
