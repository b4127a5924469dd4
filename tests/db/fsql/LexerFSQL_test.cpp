/*
 * Runs the lexer on short queries and checks the tokens it appends, with their 1-based positions,
 * or the single error it returns when a character or token cannot be read.
 */
#include "db/fsql/LexerFSQL.h"

#include <gtest/gtest.h>

namespace {

TEST(LexerFSQL, TokensCarryTheirPositions) {
    std::vector<TokenFSQL> t;
    ASSERT_FALSE(AnalizarLexico("SELECT a,'x''y' FROM t WHERE b<=1.5e2 -- fin", &t).Hay());
    // Ten tokens plus the closing kFin; the comment after -- gives none.
    ASSERT_EQ(t.size(), 11u);
    EXPECT_EQ(t[0].texto, "SELECT");
    EXPECT_EQ(t[3].tipo, TipoToken::kTexto);
    EXPECT_EQ(t[3].texto, "x'y");
    // SELECT takes positions 1 to 6, a is 8 and the comma 9, so the literal's opening quote is 10.
    EXPECT_EQ(t[3].posicion, 10u);
    EXPECT_EQ(t[8].texto, "<=");
    EXPECT_EQ(t[9].tipo, TipoToken::kNumero);
    EXPECT_EQ(t[9].texto, "1.5e2");
    EXPECT_EQ(t[10].tipo, TipoToken::kFin);
}

TEST(LexerFSQL, LiteralKeepsEverythingItHolds) {
    std::vector<TokenFSQL> t;
    ASSERT_FALSE(AnalizarLexico("'a;--/*\\ b'", &t).Hay());
    EXPECT_EQ(t[0].texto, "a;--/*\\ b");
}

struct CasoError {
    std::string texto;
    std::size_t posicion;
};

class LexerFSQLErrores : public testing::TestWithParam<CasoError> {};

TEST_P(LexerFSQLErrores, ReportsTheFirstBadCharacter) {
    std::vector<TokenFSQL> t;
    const ErrorFSQL e = AnalizarLexico(GetParam().texto, &t);
    EXPECT_EQ(e.codigo, CodigoFSQL::kLexico);
    EXPECT_EQ(e.posicion, GetParam().posicion);
    EXPECT_NE(e.mensaje.find(std::to_string(GetParam().posicion)), std::string::npos) << e.mensaje;
}

// An unfinished literal, comment or number is reported where it starts, not where the text runs
// out. The last case needs its explicit length of 10, since a plain C string would end at the NUL
// it carries.
INSTANTIATE_TEST_SUITE_P(Casos, LexerFSQLErrores,
                         testing::Values(CasoError{"SELECT 'abc FROM t", 8},
                                         CasoError{"SELECT a FROM t WHERE a ? 1", 25},
                                         CasoError{"SELECT a /* sin fin", 10},
                                         CasoError{"SELECT 1e+ FROM t", 8},
                                         CasoError{"SELECT 12abc FROM t", 8},
                                         CasoError{"SELECT \"a\" FROM t", 8},
                                         CasoError{std::string("SELECT '\0'", 10), 9}));

}  // namespace
