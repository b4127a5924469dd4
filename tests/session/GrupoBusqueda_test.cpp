// The group a search looks in when none is named, and the sigma it uses.

#include "session/GrupoBusqueda.h"

#include <gtest/gtest.h>

#include "collection/Grupos.h"
#include "settings/AjustesAnalisis.h"
#include "tests/collection/EntornoColeccion.h"

namespace {

class GrupoBusquedaTest : public ColeccionTest {};

TEST_P(GrupoBusquedaTest, ElPrimeroPorNombreYSuSigmaMostrada) {
    EXPECT_EQ(GrupoPorDefecto(Bd()), "");
    ASSERT_FALSE(AnadirGrupo(Bd(), "peces", "2.456").has_value());
    ASSERT_FALSE(AnadirGrupo(Bd(), "hojas", "1.5").has_value());
    EXPECT_EQ(GrupoPorDefecto(Bd()), "hojas");

    const struct {
        const char* grupo;
        bool todos;
        double sigma;
    } casos[] = {{"peces", false, 2.46},
                 {"hojas", false, 1.5},
                 {"peces", true, kSigmaTodos},
                 {"", false, kSigmaTodos},
                 {"no hay", false, kSigmaTodos}};
    for (const auto& c : casos)
        EXPECT_EQ(SigmaDeBusqueda(Bd(), c.grupo, c.todos), c.sigma) << c.grupo;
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
        const auto ajustes = AjustesDeBusqueda(Bd(), c.grupo, c.todos, sesion);
        ASSERT_TRUE(ajustes.has_value()) << c.grupo;
        EXPECT_EQ(AjustesDe(*ajustes), c.ajustes) << c.grupo << c.todos;
        EXPECT_EQ(ajustes->margenMayor, 2);  // the search's own settings stay the session's
    }
}

TRAZALIA_EN_CADA_BACKEND(GrupoBusquedaTest);

}  // namespace
