/*
 * Checks which parameter names are found in an SQL text, by running one comparison over a table of
 * texts. Names come without their colon, in order of first appearance and once each.
 */
#include "db/ParametrosNombrados.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char* sql;
    std::vector<std::string> nombres;
};

class ParametrosNombradosTest : public ::testing::TestWithParam<Caso> {};

// The lists are compared in order, so a repeated or misplaced name fails too.
TEST_P(ParametrosNombradosTest, FindsTheNamesTheTextUses) {
    EXPECT_EQ(ParametrosNombrados(GetParam().sql), GetParam().nombres);
}

// Colons in literals, quoted identifiers, comments and casts name nothing; an unclosed literal
// runs to the end.
INSTANTIATE_TEST_SUITE_P(
    Textos, ParametrosNombradosTest,
    ::testing::Values(Caso{"SELECT 1 FROM Grupo", {}},
                      Caso{"INSERT INTO Grupo VALUES (:NOMBRE, :SIGMA)", {"NOMBRE", "SIGMA"}},
                      Caso{"SELECT * FROM Imagen WHERE Nombre = :N OR GrNombre = :N", {"N"}},
                      Caso{"BEGIN :NUMERR := FSQL_PKG.FSQL2SQL(:SSQL); END;", {"NUMERR", "SSQL"}},
                      Caso{"SELECT ':NO' FROM t WHERE a = 'it''s :NO' AND b = :SI", {"SI"}},
                      Caso{"SELECT \"a:NO\" FROM t -- :NO\n WHERE x = :SI /* :NO */", {"SI"}},
                      Caso{"SELECT x::integer FROM t WHERE y = :Y1_b", {"Y1_b"}},
                      Caso{"SELECT 'sin cerrar :NO", {}}),
    [](const auto& info) { return "Texto" + std::to_string(info.index); });

}  // namespace
