// The group a search looks in when none is named, and the sigma it uses.

#include "session/GrupoBusqueda.h"

#include <gtest/gtest.h>

#include "collection/Grupos.h"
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
                 {"peces", true, kSigmaPorDefecto},
                 {"", false, kSigmaPorDefecto},
                 {"no hay", false, kSigmaPorDefecto}};
    for (const auto& c : casos)
        EXPECT_EQ(SigmaDeBusqueda(Bd(), c.grupo, c.todos), c.sigma) << c.grupo;
}

TRAZALIA_EN_CADA_BACKEND(GrupoBusquedaTest);

}  // namespace
