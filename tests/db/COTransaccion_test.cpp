#include "db/COTransaccion.h"

#include <gtest/gtest.h>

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
    EXPECT_NE(interna.Commit(), 0);
}

TEST_P(COTransaccionTest, WithoutConnectionNothingStarts) {
    db_.Close();
    COTransaccion transaccion(db_);
    EXPECT_FALSE(transaccion.Iniciada());
    EXPECT_EQ(transaccion.Commit(), ODatabase::kErrorTransaccion);
}

TRAZALIA_EN_CADA_BACKEND(COTransaccionTest);

}  // namespace
