/*
 * Parses FSQL text into a ConsultaFSQL tree and walks the tree by child index, so the tests fix
 * the shape later stages rely on. Broken queries go through one parameterized test that compares
 * the error code and the 1-based position. Only the parser is involved: table and column names
 * need not exist anywhere.
 */
#include "db/fsql/ParserFSQL.h"

#include <gtest/gtest.h>

namespace {

using Tipo = NodoFSQL::Tipo;

TEST(ParserFSQL, BuildsTheSimilarityQuery) {
    ConsultaFSQL c;
    ASSERT_FALSE(AnalizarFSQL("SELECT Nombre,AVG(CDEG(*)) * 100 AS Parec FROM Imagen,PuntoCons "
                              "WHERE Nombre = INombre AND ((Curvatura FEQ 40 THOLD 0 AND "
                              "Orden = 1) OR (Orden = 2 AND Signo FEQ -1 THOLD 0.5)) "
                              "GROUP BY Nombre ORDER BY Nombre DESC",
                              &c)
                     .Hay());
    ASSERT_EQ(c.seleccion.size(), 2u);
    EXPECT_EQ(c.seleccion[1].alias, "Parec");
    // AVG(CDEG(*)) * 100 is a product whose left child is the function call, which in turn holds
    // the CDEG node.
    const NodoFSQL& producto = *c.seleccion[1].expresion;
    ASSERT_EQ(producto.tipo, Tipo::kBinario);
    EXPECT_EQ(producto.hijos[0]->tipo, Tipo::kFuncion);
    EXPECT_EQ(producto.hijos[0]->hijos[0]->tipo, Tipo::kCdeg);
    ASSERT_EQ(c.tablas.size(), 2u);
    ASSERT_EQ(c.condicion->tipo, Tipo::kY);
    // Child 0 of the top AND is Nombre = INombre and child 1 is the parenthesized OR. Its second
    // branch is again an AND, whose child 1 is the Signo condition.
    const NodoFSQL& o = *c.condicion->hijos[1];
    ASSERT_EQ(o.tipo, Tipo::kO);
    const NodoFSQL& difusa = *o.hijos[1]->hijos[1];
    EXPECT_EQ(difusa.tipo, Tipo::kDifusa);
    // The minus sign is folded into the constant's text instead of becoming a node of its own.
    EXPECT_EQ(difusa.texto, "-1");
    EXPECT_EQ(difusa.umbral, "0.5");
    EXPECT_TRUE(c.orden[0].descendente);
}

// An opening parenthesis does not tell whether a value or a condition follows: the first group
// here is an operand of * and the second wraps a NOT.
TEST(ParserFSQL, ParenthesesServeValuesAndConditions) {
    ConsultaFSQL c;
    ASSERT_FALSE(
        AnalizarFSQL("SELECT a FROM t WHERE ((a + 1)) * 2 = 4 AND (NOT (b = 1))", &c).Hay());
    EXPECT_EQ(c.condicion->hijos[0]->tipo, Tipo::kComparacion);
    EXPECT_EQ(c.condicion->hijos[1]->tipo, Tipo::kNo);
}

TEST(ParserFSQL, LongChainsStayShallow) {
    std::string fsql = "SELECT a FROM t WHERE a = 0";
    for (int k = 1; k < 2000; ++k) fsql += " OR a = " + std::to_string(k);
    ConsultaFSQL c;
    ASSERT_FALSE(AnalizarFSQL(fsql, &c).Hay());
    // All 2000 terms are direct children of one OR node. A tree nested once per term would make
    // every recursive walk 2000 levels deep.
    EXPECT_EQ(c.condicion->hijos.size(), 2000u);
}

struct CasoError {
    std::string texto;
    CodigoFSQL codigo;
    std::size_t posicion;
};

class ParserFSQLErrores : public testing::TestWithParam<CasoError> {};

// When the text ends too early the position is one past its last character: SELECT a FROM has 13
// characters and fails at 14.
TEST_P(ParserFSQLErrores, NamesThePosition) {
    ConsultaFSQL c;
    const ErrorFSQL e = AnalizarFSQL(GetParam().texto, &c);
    EXPECT_EQ(e.codigo, GetParam().codigo) << e.mensaje;
    EXPECT_EQ(e.posicion, GetParam().posicion) << e.mensaje;
}

// The text before the parentheses has 22 characters, so the error expected at 123 falls on the
// 101st opening parenthesis: nesting is cut off at a fixed depth, before the input is read to its
// end.
const std::string kProfunda =
    "SELECT a FROM t WHERE " + std::string(300, '(') + "a = 1" + std::string(300, ')');

// A condition used where a value belongs, or the reverse, is reported at the start of that
// expression: in (a = 1) + 2 = 3 the position is 24, the a inside the parentheses, not the plus
// sign.
INSTANTIATE_TEST_SUITE_P(
    Casos, ParserFSQLErrores,
    testing::Values(CasoError{"", CodigoFSQL::kSintaxis, 1},
                    CasoError{"SELEC a FROM t", CodigoFSQL::kSintaxis, 1},
                    CasoError{"SELECT FROM t", CodigoFSQL::kSintaxis, 8},
                    CasoError{"SELECT a t", CodigoFSQL::kSintaxis, 11},
                    CasoError{"SELECT a FROM", CodigoFSQL::kSintaxis, 14},
                    CasoError{"SELECT a FROM t WHERE", CodigoFSQL::kSintaxis, 22},
                    CasoError{"SELECT a FROM t WHERE a", CodigoFSQL::kSintaxis, 23},
                    CasoError{"SELECT a FROM t WHERE a = 1 AND", CodigoFSQL::kSintaxis, 32},
                    CasoError{"SELECT a FROM t WHERE (a = 1", CodigoFSQL::kSintaxis, 29},
                    CasoError{"SELECT a FROM t WHERE a FEQ x THOLD 0", CodigoFSQL::kSintaxis, 29},
                    CasoError{"SELECT a FROM t WHERE a FEQ 1", CodigoFSQL::kSintaxis, 30},
                    CasoError{"SELECT a FROM t WHERE a FEQ 1 THOLD", CodigoFSQL::kSintaxis, 36},
                    CasoError{"SELECT a FROM t WHERE 1 FEQ 1 THOLD 0", CodigoFSQL::kUsoNoValido,
                              23},
                    CasoError{"SELECT a = 1 FROM t", CodigoFSQL::kSintaxis, 8},
                    CasoError{"SELECT a FROM t WHERE a + 1", CodigoFSQL::kSintaxis, 23},
                    CasoError{"SELECT a FROM t WHERE (a = 1) + 2 = 3", CodigoFSQL::kSintaxis, 24},
                    CasoError{"SELECT CDEG(x) FROM t", CodigoFSQL::kSintaxis, 13},
                    CasoError{"SELECT FOO(a) FROM t", CodigoFSQL::kUsoNoValido, 8},
                    CasoError{"SELECT MOD(a) FROM t", CodigoFSQL::kUsoNoValido, 8},
                    CasoError{"SELECT a FROM t GROUP a", CodigoFSQL::kSintaxis, 23},
                    CasoError{"SELECT a FROM t ORDER BY a, ", CodigoFSQL::kSintaxis, 29},
                    CasoError{"SELECT a FROM t; x", CodigoFSQL::kSintaxis, 18},
                    CasoError{"SELECT a FROM t WHERE a IS 1", CodigoFSQL::kSintaxis, 28},
                    CasoError{"SELECT t. FROM t", CodigoFSQL::kSintaxis, 11},
                    CasoError{kProfunda, CodigoFSQL::kUsoNoValido, 123}));

}  // namespace
