#include "db/CBloqueoBusqueda.h"

#include <gtest/gtest.h>

#include "tests/db/support/ConexionTest.h"

namespace {

using Estado = CBloqueoBusqueda::Estado;

class CBloqueoBusquedaTest : public ConexionTest {};

// Each backend's kind excludes every other connection to the same database
// while held, and is given back by Liberar or by its destruction.
TEST_P(CBloqueoBusquedaTest, OneConnectionAtATimeHoldsTheReservation) {
    ODatabase otra;
    ASSERT_EQ(otra.Open(base_->Nombre(), base_->Usuario(), base_->Contrasena()), 0);
    std::string error;
    auto propio = db_.BloqueoBusqueda();
    auto ajeno = otra.BloqueoBusqueda();
    ASSERT_EQ(propio->Reservar(&error), Estado::Reservada) << error;
    EXPECT_EQ(propio->Reservar(&error), Estado::Reservada);  // held already
    EXPECT_EQ(ajeno->Reservar(&error), Estado::Ocupada);
    propio->Liberar();
    ASSERT_EQ(ajeno->Reservar(&error), Estado::Reservada) << error;
    EXPECT_EQ(db_.BloqueoBusqueda()->Reservar(&error), Estado::Ocupada);
    ajeno.reset();
    EXPECT_EQ(propio->Reservar(&error), Estado::Reservada) << error;
}

// Another collection has its own working tables, and so its own reservation:
// on PostgreSQL another schema of the same database.
TEST_P(CBloqueoBusquedaTest, AnotherCollectionIsNotHeldUp) {
    CBaseDatosPrueba otraBase(GetParam());
    ODatabase otra;
    ASSERT_EQ(otraBase.AbrirConEsquema(otra), 0) << otra.GetErrorText();
    std::string error;
    auto propio = db_.BloqueoBusqueda();
    auto ajeno = otra.BloqueoBusqueda();
    ASSERT_EQ(propio->Reservar(&error), Estado::Reservada) << error;
    EXPECT_EQ(ajeno->Reservar(&error), Estado::Reservada) << error;
}

TEST_P(CBloqueoBusquedaTest, AClosedConnectionCannotReserve) {
    db_.Close();
    std::string error;
    EXPECT_EQ(db_.BloqueoBusqueda()->Reservar(&error), Estado::Fallo);
    EXPECT_FALSE(error.empty());
}

TRAZALIA_EN_CADA_BACKEND(CBloqueoBusquedaTest);

}  // namespace
