// The group a search looks in when none is named, and the sigma it uses.

#include "session/GrupoBusqueda.h"

#include <gtest/gtest.h>

#include "collection/Grupos.h"
#include "settings/AjustesAnalisis.h"
#include "tests/collection/EntornoColeccion.h"
#include "tests/db/support/CFallosInyectados.h"
#include "tests/support/ValorOperacion.h"

namespace {

class GrupoBusquedaTest : public ColeccionTest {};

TEST_P(GrupoBusquedaTest, ElPrimeroPorNombreYSuSigmaMostrada) {
    EXPECT_EQ(Valor(GrupoPorDefecto(Bd())), "");
    ASSERT_FALSE(AnadirGrupo(Bd(), "peces", "2.456").has_value());
    ASSERT_FALSE(AnadirGrupo(Bd(), "hojas", "1.5").has_value());
    EXPECT_EQ(Valor(GrupoPorDefecto(Bd())), "hojas");

    const struct {
        const char* grupo;
        bool todos;
        double sigma;
    } casos[] = {{"peces", false, 2.46},
                 {"hojas", false, 1.5},
                 {"peces", true, kSigmaPorDefecto},
                 {"", false, kSigmaPorDefecto},
                 {"no hay", false, kSigmaPorDefecto}};
    for (const auto& c : casos)
        EXPECT_EQ(Valor(SigmaDeBusqueda(Bd(), c.grupo, c.todos)), c.sigma) << c.grupo;
}

// The example of a search within one group is analysed with the group's own
// settings; over every group, or in a group without its own, with the session's.
TEST_P(GrupoBusquedaTest, AjustesDelEjemplo) {
    const AjustesAnalisis propios{9, 1, 40, 5, 7};
    ASSERT_FALSE(AnadirGrupo(Bd(), "peces", "2", propios).has_value());
    ASSERT_FALSE(AnadirGrupo(Bd(), "hojas", "2").has_value());
    COpciones sesion = OpcionesPrueba("", false);
    sesion.margenMayor = 2;
    const struct {
        const char* grupo;
        bool todos;
        AjustesAnalisis ajustes;
    } casos[] = {{"peces", false, propios},
                 {"peces", true, AjustesDe(sesion)},
                 {"hojas", false, AjustesDe(sesion)},
                 {"no hay", false, AjustesDe(sesion)}};
    for (const auto& c : casos) {
        const auto ajustes = Valor(AjustesDeBusqueda(Bd(), c.grupo, c.todos, sesion));
        EXPECT_EQ(AjustesDe(ajustes), c.ajustes) << c.grupo << c.todos;
        EXPECT_EQ(ajustes.margenMayor, 2);  // the search's own settings stay the session's
    }
}

// A collection that cannot be read is never taken for one without groups,
// or for a group without a sigma; over every group nothing is read.
TEST_P(GrupoBusquedaTest, UnaColeccionIlegibleNoSeTomaPorVacia) {
    ASSERT_FALSE(AnadirGrupo(Bd(), "peces", "2").has_value());
    CFallosInyectados fallos(Bd(), 1, true);
    const auto grupo = GrupoPorDefecto(Bd());
    const auto sigma = SigmaDeBusqueda(Bd(), "peces", false);
    for (const FalloOperacion* fallo :
         {std::get_if<FalloOperacion>(&grupo), std::get_if<FalloOperacion>(&sigma)}) {
        ASSERT_NE(fallo, nullptr);
        EXPECT_EQ(fallo->causa, CausaFallo::BaseDeDatos);
        EXPECT_FALSE(fallo->detalle.empty());
    }
    EXPECT_EQ(Valor(SigmaDeBusqueda(Bd(), "peces", true)), kSigmaPorDefecto);
}

TRAZALIA_EN_CADA_BACKEND(GrupoBusquedaTest);

}  // namespace
