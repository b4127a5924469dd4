/*
 * Checks the fixed-size table in which a search gathers its candidates. Rows reach their slot by
 * name, looking only from the fill count onwards, so what earlier phases stored is not
 * overwritten. A matching name wins over a free slot, and a new name takes the first free one.
 * Scores can then only be raised, with a rounding that sends halves down.
 */
#include "search/CTablaCandidatos.h"

#include <gtest/gtest.h>

namespace {

// Gives the address of a slot, so the tests compare identity and not just content. There is no
// range check: k must be below the capacity.
const ResultadoImagen* SlotK(const CTablaCandidatos& tabla, int k) { return &tabla.Slots()[k]; }

TEST(CTablaCandidatos, SeReservaVaciaYSinLlenar) {
    CTablaCandidatos tabla(3);
    EXPECT_EQ(tabla.Capacidad(), 3);
    EXPECT_EQ(tabla.Llenado(), 0);
    for (const ResultadoImagen& slot : tabla.Slots()) {
        EXPECT_EQ(slot.Nombre, "");
        EXPECT_EQ(slot.Parecido, 0);
        EXPECT_EQ(slot.NumPuntos, 0);
    }
    // Zero and negative sizes both give an empty table.
    EXPECT_EQ(CTablaCandidatos(0).Capacidad(), 0);
    EXPECT_EQ(CTablaCandidatos(-2).Capacidad(), 0);
}

TEST(CTablaCandidatos, UnaFilaVaAlSlotDeSuNombreOAlPrimeroLibreDesdeElLlenado) {
    CTablaCandidatos tabla(4);
    tabla.Nombrar(0, "a");  // named by an earlier phase
    tabla.AvanzarLlenado(1);
    bool nuevo = false;
    ResultadoImagen* b = tabla.SlotDesdeLlenado("b", &nuevo);
    EXPECT_TRUE(nuevo);
    EXPECT_EQ(b, SlotK(tabla, 1));
    ResultadoImagen* c = tabla.SlotDesdeLlenado("c", &nuevo);
    EXPECT_EQ(c, SlotK(tabla, 2));
    // Rows in another order still reach their own slots.
    EXPECT_EQ(tabla.SlotDesdeLlenado("c", &nuevo), c);
    EXPECT_FALSE(nuevo);
    EXPECT_EQ(tabla.SlotDesdeLlenado("b", &nuevo), b);
    // A name held before the fill count is not looked at: it takes a new slot.
    EXPECT_EQ(tabla.SlotDesdeLlenado("a", &nuevo), SlotK(tabla, 3));
    EXPECT_TRUE(nuevo);
    // No slot left: the row is skipped.
    EXPECT_EQ(tabla.SlotDesdeLlenado("d", &nuevo), nullptr);
    EXPECT_FALSE(nuevo);
}

// A name scored by three phases holds three slots; each fill count finds the
// first of them at or after it.
TEST(CTablaCandidatos, UnNombreEnVariosSlotsSeBuscaDesdeElLlenado) {
    CTablaCandidatos tabla(6);
    tabla.Nombrar(4, "a");
    tabla.Nombrar(1, "a");
    tabla.Nombrar(2, "a");
    bool nuevo = false;
    // Slots 0, 3 and 5 are free. From 0 the answer is 1 and from 3 it is 4, because the name is
    // searched for before a free slot is considered.
    for (const auto& [llenado, esperado] : {std::pair{0, 1}, {2, 2}, {3, 4}, {4, 4}}) {
        // AvanzarLlenado takes an increment, hence the difference from the current count.
        tabla.AvanzarLlenado(llenado - tabla.Llenado());
        EXPECT_EQ(tabla.SlotDesdeLlenado("a", &nuevo), SlotK(tabla, esperado)) << llenado;
        EXPECT_FALSE(nuevo);
    }
    tabla.AvanzarLlenado(1);
    // From 5 onwards the name no longer appears, so it gets the free slot 5 as a new entry.
    EXPECT_EQ(tabla.SlotDesdeLlenado("a", &nuevo), SlotK(tabla, 5));
    EXPECT_TRUE(nuevo);
    EXPECT_EQ(tabla.SlotPorNombre("a"), SlotK(tabla, 1));
}

TEST(CTablaCandidatos, LosNombresSeGuardanHasta99Caracteres) {
    CTablaCandidatos tabla(1);
    const std::string largo(120, 'x');
    bool nuevo = false;
    ResultadoImagen* slot = tabla.SlotDesdeLlenado(largo, &nuevo);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->Nombre.size(), 99u);
    // The searched name is cut to 99 characters too. Otherwise the long name would never match its
    // own slot, and this table of one slot would have no room for it.
    EXPECT_EQ(tabla.SlotDesdeLlenado(largo, &nuevo), slot);
    EXPECT_EQ(tabla.SlotPorNombre(largo), slot);
}

TEST(CTablaCandidatos, SlotPorNombreDaElPrimeroDeTodaLaTabla) {
    CTablaCandidatos tabla(3);
    tabla.Nombrar(2, "z");
    tabla.Nombrar(0, "z");
    // The fill count now covers the whole table, yet the search by name still starts at slot 0.
    tabla.AvanzarLlenado(3);
    EXPECT_EQ(tabla.SlotPorNombre("z"), SlotK(tabla, 0));
    EXPECT_EQ(tabla.SlotPorNombre("y"), nullptr);
    EXPECT_EQ(tabla.Nombrar(3, "w"), nullptr);
}

struct Elevacion {
    int antes;
    double valor;
    int despues;
};

class ElevarTest : public testing::TestWithParam<Elevacion> {};

TEST_P(ElevarTest, SoloSubeYRedondeaConLaMitadHaciaAbajo) {
    ResultadoImagen slot;
    slot.Parecido = GetParam().antes;
    CTablaCandidatos::Elevar(slot, GetParam().valor);
    EXPECT_EQ(slot.Parecido, GetParam().despues);
}

// 80.5 goes down to 80 and 80.6 up to 81; a negative score leaves 0, and 90 is not lowered by
// 80.6. The last three show a small tolerance around the half, so the order in which a sum was
// made can't change the result.
INSTANTIATE_TEST_SUITE_P(Ejemplos, ElevarTest,
                         testing::Values(Elevacion{0, 80.5, 80}, Elevacion{0, 80.6, 81},
                                         Elevacion{0, 20.0 - 30.0, 0}, Elevacion{90, 80.6, 90},
                                         Elevacion{80, 80.4, 80}, Elevacion{0, 100.0, 100},
                                         // An exact 87.5, the degrees summed in two orders.
                                         Elevacion{0, 87.49999999999999, 87},
                                         Elevacion{0, 87.50000000000001, 87},
                                         Elevacion{0, 87.500001, 88}));

}  // namespace
