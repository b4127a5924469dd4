/*
 * Exercises an injector that counts the statements run on a connection and makes the n-th one
 * fail. The sample work is one transaction of three inserts, four statements with its commit. With
 * n at 0 it only counts; with a third argument of true the failure also hits what comes after.
 */
#include "tests/db/support/CFallosInyectados.h"

#include <gtest/gtest.h>

#include "db/COTransaccion.h"
#include "tests/db/support/ConexionTest.h"

namespace {

class CFallosInyectadosTest : public ConexionTest {
protected:
    // Three statements in one transaction; true when all were written.
    bool EscribirTres() {
        COTransaccion transaccion(db_);
        for (const char* nombre : {"a", "b", "c"})
            db_.ExecuteSQL(std::string("INSERT INTO Grupo VALUES ('") + nombre + "', 1)");
        // The inserts' own results are not looked at, because Commit reports an earlier failure.
        return transaccion.Commit() == 0;
    }
};

TEST_P(CFallosInyectadosTest, CountsWithoutFailingWhenNIsZero) {
    {
        CFallosInyectados contador(db_, 0);
        EXPECT_TRUE(EscribirTres());
        EXPECT_EQ(contador.Sentencias(), 4);  // three inserts and the commit
        EXPECT_FALSE(contador.Fallado());
    }
    EXPECT_EQ(Contar("Grupo"), 3);
}

TEST_P(CFallosInyectadosTest, EachFailurePointLeavesNothingWritten) {
    // Values 1 to 3 fail an insert and 4 fails the commit itself. The count runs with the injector
    // still in place, so it also shows that a single failure doesn't spread to later statements.
    for (int n = 1; n <= 4; ++n) {
        CFallosInyectados fallo(db_, n);
        EXPECT_FALSE(EscribirTres()) << n;
        EXPECT_TRUE(fallo.Fallado());
        EXPECT_EQ(Contar("Grupo"), 0) << n;
    }
}

TEST_P(CFallosInyectadosTest, ADroppedLinkFailsEveryLaterStatement) {
    CFallosInyectados fallo(db_, 2, true);
    EXPECT_EQ(db_.ExecuteSQL("INSERT INTO Grupo VALUES ('a', 1)"), 0);
    EXPECT_EQ(db_.ExecuteSQL("INSERT INTO Grupo VALUES ('b', 1)"),
              CFallosInyectados::kErrorInyectado);
    ODynaset consulta;
    EXPECT_EQ(consulta.Open(db_, "SELECT * FROM Grupo"), CFallosInyectados::kErrorInyectado);
    EXPECT_TRUE(consulta.IsEOF());
}

TRAZALIA_EN_CADA_BACKEND(CFallosInyectadosTest);

}  // namespace
