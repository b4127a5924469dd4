/*
 * Checks how groups are validated, added, listed, read and deleted. The first tests call the text
 * checks alone; the rest go through the fixture's database on each backend. The deletion suite
 * starts from rows inserted with plain SQL, which include images and points without analysing any
 * picture. It packs the three table counts into one number, so a partial deletion shows up as a
 * change in it.
 */
#include "collection/Grupos.h"

#include <gtest/gtest.h>

#include "EntornoColeccion.h"
#include "collection/MensajesColeccion.h"
#include "db/ODynaset.h"
#include "tests/db/support/CFallosInyectados.h"
#include "tests/settings/LocaleEspanol.h"
#include "tests/support/ValorOperacion.h"

namespace {

// --- The add-group dialog's checks: no database involved.

struct CasoComprobacion {
    std::string nombre;
    std::string sigma;
    const char* mensaje;  // nullptr: accepted
};

class ComprobarGrupoTest : public ::testing::TestWithParam<CasoComprobacion> {};

// Runs once per row of the table below. Comparing the exact message, not just the refusal, is what
// pins down which check answers first when both fields are wrong.
TEST_P(ComprobarGrupoTest, PrimeraComprobacionQueFalla) {
    const auto& c = GetParam();
    const auto aviso = ComprobarGrupo(c.nombre, c.sigma);
    if (c.mensaje == nullptr) {
        EXPECT_FALSE(aviso.has_value());
    } else {
        ASSERT_TRUE(aviso.has_value());
        EXPECT_EQ(aviso->mensaje.texto, c.mensaje);
        EXPECT_EQ(aviso->causa, CausaFallo::Rechazada);
    }
}

// Many rows sit on an edge. Sigma 0.004 is refused and 0.01 accepted; 1000 is accepted and
// 99999999999 refused. A leading space is refused in a sigma but accepted in a name, and a quote
// in a name is no obstacle.
INSTANTIATE_TEST_SUITE_P(
    Casos, ComprobarGrupoTest,
    ::testing::Values(CasoComprobacion{"", "3.00", kMsgNombreGrupoIncorrecto},
                      CasoComprobacion{"   ", "3.00", kMsgNombreGrupoIncorrecto},
                      CasoComprobacion{"", "", kMsgNombreGrupoIncorrecto},  // name first
                      CasoComprobacion{"peces", "", kMsgSigmaIncorrecto},
                      CasoComprobacion{"peces", "-3", kMsgSigmaIncorrecto},
                      CasoComprobacion{"peces", "3e1", kMsgSigmaIncorrecto},
                      CasoComprobacion{"peces", "3,5", kMsgSigmaIncorrecto},
                      CasoComprobacion{"peces", " 3", kMsgSigmaIncorrecto},
                      CasoComprobacion{"peces", "0", kMsgSigmaIncorrecto},
                      CasoComprobacion{"peces", "0.004", kMsgSigmaIncorrecto},  // shown as 0.00
                      CasoComprobacion{"peces", "0.01", nullptr},
                      CasoComprobacion{" peces", "3.00", nullptr},
                      CasoComprobacion{"peces", "1..2", kMsgSigmaIncorrecto},
                      CasoComprobacion{"peces", "1.2.3", kMsgSigmaIncorrecto},
                      CasoComprobacion{"peces", ".", kMsgSigmaIncorrecto},
                      CasoComprobacion{"peces", "99999999999", kMsgSigmaIncorrecto},
                      CasoComprobacion{"peces", "1000", nullptr},
                      CasoComprobacion{"o'peces", "12", nullptr}));

// The text is rounded, not cut: 2.456 gives 2.46, where cutting would give 2.45.
TEST(SigmaComoTextoTest, DosDecimales) {
    EXPECT_EQ(SigmaComoTexto(2.456), "2.46");
    EXPECT_EQ(SigmaComoTexto(3), "3.00");
    EXPECT_EQ(SigmaComoTexto(0.004), "0.00");
}

// --- Against each backend.

class GruposTest : public ColeccionTest {};

TEST_P(GruposTest, AnadeComoSeEscribioYListaEnOrden) {
    for (const char* nombre : {"peces", " hojas", "o'clock", "Árboles"})
        EXPECT_FALSE(AnadirGrupo(Bd(), nombre, "2.456").has_value()) << nombre;
    // The order is by byte value on each backend: the space comes before the letters, and "Á",
    // whose first UTF-8 byte is above the ASCII range, comes after "peces". A language-aware order
    // would place it near the start.
    std::vector<std::string> esperados = {" hojas", "o'clock", "peces", "Árboles"};
    EXPECT_EQ(Valor(ListarGrupos(Bd())), esperados);
    const auto sigma = Valor(LeerSigma(Bd(), "o'clock"));
    // The group was added with 2.456; rounding to two decimals happens when it is turned into
    // text.
    EXPECT_EQ(SigmaComoTexto(sigma), "2.46");
    // The stored name keeps its space.
    const auto hojas = LeerSigma(Bd(), "hojas");
    ASSERT_TRUE(std::holds_alternative<FalloOperacion>(hojas));
    EXPECT_EQ(std::get<FalloOperacion>(hojas).causa, CausaFallo::Rechazada);
    EXPECT_EQ(std::get<FalloOperacion>(hojas).mensaje.texto, kMsgGrupoInexistente);
}

TEST_P(GruposTest, RechazaDuplicadoYSigmaNoNumerico) {
    ASSERT_FALSE(AnadirGrupo(Bd(), "peces", "3").has_value());
    for (const char* sigma : {"4", "1..2", ".", "1.2.3"}) {
        // Each pass has one thing wrong: "4" is a valid sigma with a name already taken, the
        // others are bad sigmas with a free name. The std::string makes == compare the characters;
        // two const char* would compare addresses.
        const std::string nombre = sigma == std::string("4") ? "peces" : "otros";
        const auto aviso = AnadirGrupo(Bd(), nombre, sigma);
        ASSERT_TRUE(aviso.has_value()) << sigma;
        EXPECT_EQ(aviso->mensaje.texto, kMsgGrupoRechazado);
        EXPECT_EQ(aviso->causa, CausaFallo::Rechazada);
        // A duplicate is refused by the database itself, yet it counts as a rejected request and
        // not as a database failure.
        EXPECT_FALSE(aviso->falloDeLaBase);
        // Only the duplicate reached the database, whose own text is kept.
        EXPECT_EQ(aviso->detalle.empty(), sigma != std::string("4")) << aviso->detalle;
    }
    EXPECT_EQ(Valor(ListarGrupos(Bd())), std::vector<std::string>{"peces"});
    // The refused second "peces" carried sigma 4, so reading 3 shows that the first row was not
    // overwritten.
    EXPECT_DOUBLE_EQ(Valor(LeerSigma(Bd(), "peces")), 3.0);
}

// The listing is compared with the whole name, so a cut at any length would show, and the deletion
// must find the group by that same name.
TEST_P(GruposTest, NombreDeTrescientosCaracteres) {
    const std::string largo(300, 'g');
    ASSERT_FALSE(AnadirGrupo(Bd(), largo, "1.5").has_value());
    EXPECT_EQ(Valor(ListarGrupos(Bd())), std::vector<std::string>{largo});
    EXPECT_FALSE(EliminarGrupo(Bd(), largo).has_value());
}

// Two groups, so that deleting one can be checked against the other: A has two images with three
// points, B has one image with one point.
class EliminarGrupoTest : public ColeccionTest {
protected:
    void SetUp() override {
        ColeccionTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* g : {"A", "B"}) ASSERT_FALSE(AnadirGrupo(Bd(), g, "3").has_value());
        // Images go in after their groups and points after their images, because the last value of
        // each row names its parent. The second value of an image agrees with the number of points
        // inserted for it.
        const char* filas[] = {
            "INSERT INTO Imagen VALUES ('/a/1.bmp', 2, 80, 0, 'A')",
            "INSERT INTO Imagen VALUES ('/a/2.bmp', 1, 60, 0, 'A')",
            "INSERT INTO Imagen VALUES ('/b/1.bmp', 1, 70, 0, 'B')",
            "INSERT INTO Punto VALUES (1, 0, 40, 50, 12, 1, 3, 4, '/a/1.bmp')",
            "INSERT INTO Punto VALUES (2, 1, 40, 50, 12, 2, 5, 6, '/a/1.bmp')",
            "INSERT INTO Punto VALUES (3, 0, 60, 100, 12, 1, 3, 4, '/a/2.bmp')",
            "INSERT INTO Punto VALUES (4, 0, 70, 100, 12, 1, 3, 4, '/b/1.bmp')",
        };
        for (const char* sql : filas) ASSERT_EQ(Bd().ExecuteSQL(sql), 0) << Bd().GetErrorText();
    }
    // Hundreds are groups, tens images and units points: the fixture starts at 234, and without A
    // it is 111. The digits stay apart while there are fewer than ten images and ten points.
    int Filas() { return Contar("Grupo") * 100 + Contar("Imagen") * 10 + Contar("Punto"); }
};

TEST_P(EliminarGrupoTest, BorraElGrupoSusImagenesYSusPuntosSinTocarLosDemas) {
    EXPECT_FALSE(EliminarGrupo(Bd(), "A").has_value());
    EXPECT_EQ(Valor(ListarGrupos(Bd())), std::vector<std::string>{"B"});
    EXPECT_EQ(Contar("Imagen WHERE GrNombre = 'B'"), 1);
    EXPECT_EQ(Contar("Punto WHERE INombre = '/b/1.bmp'"), 1);
    EXPECT_EQ(Filas(), 111);
    EXPECT_FALSE(EliminarGrupo(Bd(), "B").has_value());
    EXPECT_TRUE(Valor(ListarGrupos(Bd())).empty());
    EXPECT_EQ(Filas(), 0);
}

// An unknown name is reported as a rejected request, and the count of 234 shows that no other
// group's rows were touched.
TEST_P(EliminarGrupoTest, GrupoInexistente) {
    const auto fallo = EliminarGrupo(Bd(), "C");
    ASSERT_TRUE(fallo.has_value());
    EXPECT_EQ(fallo->causa, CausaFallo::Rechazada);
    EXPECT_EQ(fallo->mensaje.texto, kMsgGrupoInexistente);
    EXPECT_EQ(Filas(), 234);
}

// Whichever statement of the deletion fails, the lookup included, nothing is
// deleted and the failure is the database's, with its text.
TEST_P(EliminarGrupoTest, UnFalloNoBorraNada) {
    // Declared outside the loop because it is checked afterwards: it ends as the first n for which
    // the deletion succeeds.
    int n = 1;
    for (;; ++n) {
        std::optional<FalloOperacion> fallo;
        {
            // Destroyed at the end of the block, so the row count below runs without it.
            CFallosInyectados fallos(Bd(), n);
            fallo = EliminarGrupo(Bd(), "A");
        }
        // Once n lies beyond the last statement nothing fails and A is really deleted, which is
        // why 111 is expected after the loop.
        if (!fallo) break;
        EXPECT_EQ(fallo->causa, CausaFallo::BaseDeDatos) << "statement " << n;
        EXPECT_EQ(fallo->mensaje.texto.rfind(kMsgGrupoNoEliminado, 0), 0u) << fallo->mensaje.texto;
        EXPECT_FALSE(fallo->detalle.empty()) << "statement " << n;
        EXPECT_EQ(Filas(), 234) << "statement " << n;
        // Keeps the loop finite if the deletion fails for whatever n.
        ASSERT_LT(n, 20);
    }
    EXPECT_GE(n, 5);  // the check and the three deletions each failed once
    EXPECT_EQ(Filas(), 111);
}

// A row whose sigma cannot be read (written by hand) is still a group the
// user can delete.
TEST_P(GruposTest, UnGrupoSinSigmaSeElimina) {
    // Plain SQL is needed here, since AnadirGrupo takes the sigma as text and refuses one that is
    // not a number.
    ASSERT_EQ(Bd().ExecuteSQL("INSERT INTO Grupo (Nombre, Sigma) VALUES ('roto', NULL)"), 0)
        << Bd().GetErrorText();
    EXPECT_FALSE(EliminarGrupo(Bd(), "roto").has_value());
    EXPECT_TRUE(Valor(ListarGrupos(Bd())).empty());
}

// A desktop user's locale may write 2.5 as "2,5": the sigma goes in and comes
// back as 2.5 all the same.
TEST_P(GruposTest, SigmaConDecimalesEnUnLocaleEspanol) {
    TRAZALIA_EN_LOCALE_ESPANOL(locale);
    ASSERT_FALSE(AnadirGrupo(Bd(), "peces", "2.456").has_value());
    // Exact equality is intended: the same double has to come back. A conversion that stopped at
    // the decimal point would give 2.
    EXPECT_EQ(Valor(LeerSigma(Bd(), "peces")), 2.456);
    EXPECT_EQ(SigmaComoTexto(2.456), "2.46");
    EXPECT_EQ(SigmaMostrada(2.456), 2.46);
}

// The bodies of TEST_P run only for suites that are instantiated, so each fixture needs its own
// line.
TRAZALIA_EN_CADA_BACKEND(GruposTest);
TRAZALIA_EN_CADA_BACKEND(EliminarGrupoTest);

}  // namespace
