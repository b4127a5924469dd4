// The fuzzy margins of Curvatura and Distancia, read from and written to FAM
// through the dictionary views, on every backend.

#include "db/fsql/MargenesDifusos.h"

#include <gtest/gtest.h>

#include "tests/db/support/ConexionTest.h"

namespace {

class MargenesTest : public ConexionTest {
protected:
    // Margen and Much of one FAM row, found by table and column names.
    std::pair<int, int> Fila(const std::string& tabla, const std::string& columna) {
        const std::string donde =
            " FROM FAM f JOIN user_objects o ON f.\"OBJ#\" = o.object_id JOIN user_tab_columns c "
            "ON c.table_name = o.object_name AND f.\"COL#\" = c.column_id WHERE o.object_name = '" +
            tabla + "' AND c.column_name = '" + columna + "'";
        return {Entero("SELECT f.Margen AS m" + donde, "m"),
                Entero("SELECT f.Much AS m" + donde, "m")};
    }
};

TEST_P(MargenesTest, LosInstaladosSonSetenta) {
    EXPECT_EQ(LeerMargenes(db_), (MargenesDifusos{70, 70}));
}

// Both tables get the margins, Much one above; only Punto's are read back.
TEST_P(MargenesTest, SeEscribenEnPuntoYPuntoCons) {
    ASSERT_FALSE(EscribirMargenes(db_, {40, 60}).has_value());
    EXPECT_EQ(LeerMargenes(db_), (MargenesDifusos{40, 60}));
    for (const char* tabla : {"PUNTO", "PUNTOCONS"}) {
        EXPECT_EQ(Fila(tabla, "CURVATURA"), std::make_pair(40, 41)) << tabla;
        EXPECT_EQ(Fila(tabla, "DISTANCIA"), std::make_pair(60, 61)) << tabla;
    }
    EXPECT_EQ(Fila("PUNTO", "SIGNO"), std::make_pair(1, 2));
}

// A missing FAM row would keep its old margin unseen: the write is refused
// whole and says so.
TEST_P(MargenesTest, SinUnaFilaNoCambiaNada) {
    ASSERT_EQ(db_.ExecuteSQL("DELETE FROM FAM WHERE \"OBJ#\" = (SELECT object_id FROM user_objects "
                             "WHERE object_name = 'PUNTOCONS') AND \"COL#\" = (SELECT column_id "
                             "FROM user_tab_columns WHERE table_name = 'PUNTOCONS' AND "
                             "column_name = 'DISTANCIA')"),
              0);
    const auto fallo = EscribirMargenes(db_, {40, 60});
    ASSERT_TRUE(fallo.has_value());
    EXPECT_EQ(fallo->mensaje.icono, IconoMensaje::Advertencia);
    EXPECT_EQ(fallo->causa, CausaFallo::BaseDeDatos);
    EXPECT_EQ(LeerMargenes(db_), (MargenesDifusos{70, 70}));
    EXPECT_EQ(Fila("PUNTOCONS", "CURVATURA"), std::make_pair(70, 71));
}

TEST_P(MargenesTest, SinConexionNoSeLeenNiSeEscriben) {
    db_.Close();
    EXPECT_FALSE(LeerMargenes(db_).has_value());
    EXPECT_TRUE(EscribirMargenes(db_, {40, 60}).has_value());
}

TRAZALIA_EN_CADA_BACKEND(MargenesTest);

}  // namespace
