/*
 * Checks PartirEnTrozos through its output alone: pieces are non-empty, respect the size limit,
 * keep quoted text whole and, joined again by single spaces, give back the input. A token that
 * cannot fit makes the call return false.
 */
#include "db/fsql/TrozosFSQL.h"

#include <gtest/gtest.h>

namespace {

// Puts a space before every piece, the first included, so callers compare with " " + sql.
std::string Unir(const std::vector<std::string>& trozos) {
    std::string r;
    for (const std::string& t : trozos) r += " " + t;
    return r;
}

TEST(TrozosFSQL, PiecesReassembleToTheSameText) {
    std::string sql = "SELECT a FROM t WHERE g = 'x y  z' AND \"c d\" = 1";
    // Brings the text to 4338 characters, so even the 4000 limit needs more than one piece.
    for (int k = 0; k < 400; ++k) sql += " OR b = " + std::to_string(k);
    for (std::size_t maximo : {std::size_t{20}, std::size_t{64}, std::size_t{4000}}) {
        std::vector<std::string> trozos;
        ASSERT_TRUE(PartirEnTrozos(sql, maximo, &trozos));
        for (const std::string& t : trozos) {
            EXPECT_FALSE(t.empty());
            EXPECT_LE(t.size(), maximo);
        }
        EXPECT_EQ(Unir(trozos), " " + sql);
    }
}

TEST(TrozosFSQL, NeverCutsInsideALiteral) {
    const std::string sql = "SELECT 'a b c d e f g h' FROM t";
    std::vector<std::string> trozos;
    ASSERT_TRUE(PartirEnTrozos(sql, 20, &trozos));
    // The literal has 17 characters: with "SELECT " before it or " FROM" after it, it would pass
    // 20, so it stands alone.
    EXPECT_EQ(trozos[1], "'a b c d e f g h'");
}

TEST(TrozosFSQL, RefusesATokenLongerThanAPiece) {
    std::vector<std::string> trozos;
    EXPECT_FALSE(PartirEnTrozos("SELECT '" + std::string(30, 'x') + "' FROM t", 20, &trozos));
}

TEST(TrozosFSQL, ShortTextIsOnePiece) {
    std::vector<std::string> trozos;
    ASSERT_TRUE(PartirEnTrozos("SELECT 1", kLongitudTrozo, &trozos));
    EXPECT_EQ(trozos, std::vector<std::string>{"SELECT 1"});
}

}  // namespace
