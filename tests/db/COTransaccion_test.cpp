/*
 * Checks that a transaction object undoes its work when it goes out of scope without a commit, and
 * that Commit keeps the work only if every statement succeeded. Construction starts the
 * transaction, statements then run through the same connection, and Commit may succeed once.
 * Iniciada tells whether the start worked, which it doesn't inside another transaction or on a
 * closed connection. The last test runs two connections in parallel to show that transactions
 * which read and then write don't overlap.
 */
#include "db/COTransaccion.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/db/support/ConexionTest.h"

namespace {

class COTransaccionTest : public ConexionTest {};

TEST_P(COTransaccionTest, WorkIsUndoneUnlessCommitted) {
    {
        COTransaccion transaccion(db_);
        ASSERT_TRUE(transaccion.Iniciada()) << db_.GetErrorText();
        ASSERT_EQ(db_.ExecuteSQL("INSERT INTO Grupo VALUES ('g', 1)"), 0);
        ASSERT_EQ(db_.ExecuteSQL("INSERT INTO Imagen VALUES ('i', 1, 1, 0, 'g')"), 0);
        EXPECT_EQ(Contar("Grupo"), 1);  // visible inside
    }
    EXPECT_EQ(Contar("Grupo"), 0);
    EXPECT_EQ(Contar("Imagen"), 0);
}

TEST_P(COTransaccionTest, CommitKeepsTheWork) {
    {
        COTransaccion transaccion(db_);
        ASSERT_EQ(db_.ExecuteSQL("INSERT INTO Grupo VALUES ('g', 1)"), 0);
        EXPECT_EQ(transaccion.Commit(), 0) << db_.GetErrorText();
    }
    EXPECT_EQ(Contar("Grupo"), 1);
    // A second connection sees only committed data, so finding the row here proves more than a
    // count on the writing connection would.
    ODatabase otra;
    ASSERT_EQ(otra.Open(base_->Nombre(), base_->Usuario(), base_->Contrasena()), 0);
    ODynaset consulta;
    ASSERT_EQ(consulta.Open(otra, "SELECT Nombre FROM Grupo"), 0);
    EXPECT_FALSE(consulta.IsEOF());
}

TEST_P(COTransaccionTest, AFailedStatementMakesCommitUndoEverything) {
    {
        COTransaccion transaccion(db_);
        ASSERT_EQ(db_.ExecuteSQL("INSERT INTO Grupo VALUES ('g', 1)"), 0);
        ASSERT_NE(db_.ExecuteSQL("INSERT INTO NoExiste VALUES (1)"), 0);
        // The first insert was valid, yet it goes too: one failed statement condemns the whole
        // transaction, and the error number is still there after the undo.
        EXPECT_NE(transaccion.Commit(), 0);
        EXPECT_NE(db_.ErrorNumber(), 0);
    }
    EXPECT_EQ(Contar("Grupo"), 0);
    // Statements after the transaction commit on their own again.
    ASSERT_EQ(db_.ExecuteSQL("INSERT INTO Grupo VALUES ('h', 1)"), 0);
    EXPECT_EQ(Contar("Grupo"), 1);
}

TEST_P(COTransaccionTest, ASecondCommitIsRefused) {
    COTransaccion transaccion(db_);
    EXPECT_EQ(transaccion.Commit(), 0);
    EXPECT_EQ(transaccion.Commit(), ODatabase::kErrorTransaccion);
}

TEST_P(COTransaccionTest, ANestedTransactionDoesNotStart) {
    COTransaccion externa(db_);
    COTransaccion interna(db_);
    EXPECT_TRUE(externa.Iniciada());
    EXPECT_FALSE(interna.Iniciada());
    // The inner object never owned a transaction, so its Commit must fail and not end the outer
    // one.
    EXPECT_NE(interna.Commit(), 0);
}

TEST_P(COTransaccionTest, WithoutConnectionNothingStarts) {
    db_.Close();
    COTransaccion transaccion(db_);
    EXPECT_FALSE(transaccion.Iniciada());
    EXPECT_EQ(transaccion.Commit(), ODatabase::kErrorTransaccion);
}

// Two writers numbering points from the current maximum, each on its own
// connection: the transactions take turns, so no number is taken twice.
TEST_P(COTransaccionTest, WritersNumberingFromTheMaximumTakeTurns) {
    constexpr int kVueltas = 15;
    auto numerar = [this](int* fallos) {
        ODatabase propia;
        // A thread that can't connect counts all its rounds as failed, so the totals below can't
        // pass by accident.
        if (propia.Open(base_->Nombre(), base_->Usuario(), base_->Contrasena()) != 0) {
            *fallos = kVueltas;
            return;
        }
        for (int i = 0; i < kVueltas; ++i) {
            // The transaction has to begin before the maximum is read. Otherwise both writers
            // could read 7 and both insert 8.
            COTransaccion transaccion(propia);
            ODynaset maximo;
            // MAX over an empty table gives one row holding NULL; numbering then starts from this
            // 0, and the first point gets 1.
            int maxi = 0;
            if (maximo.Open(propia, "SELECT MAX(IdPunto) as Maxi FROM Punto") == 0 &&
                !maximo.IsEOF())
                maximo.GetFieldValue("Maxi", &maxi);
            propia.ExecuteSQL("INSERT INTO Punto (IdPunto, INombre) VALUES (" +
                              std::to_string(maxi + 1) + ", 'x')");
            if (transaccion.Commit() != 0) ++*fallos;
        }
    };
    // Each thread has its own counter, and they are added only after the join, so neither needs a
    // lock.
    int fallosA = 0, fallosB = 0;
    std::thread otro(numerar, &fallosB);
    numerar(&fallosA);
    otro.join();
    EXPECT_EQ(fallosA + fallosB, 0);
    EXPECT_EQ(Contar("Punto"), 2 * kVueltas);
    // With 15 rounds each there are 30 rows, and the highest number is 30 only if no round reused
    // a maximum.
    EXPECT_EQ(Entero("SELECT MAX(IdPunto) AS m FROM Punto", "m"), 2 * kVueltas);
}

TRAZALIA_EN_CADA_BACKEND(COTransaccionTest);

}  // namespace
