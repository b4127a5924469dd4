/*
 * Runs the pattern search end to end on both backends and checks the scores, progress values,
 * status texts and messages it leaves. The fixture stores contours of 8, 2 and 5 points plus a
 * Resultado row named "previo". Each test then puts a typed pattern in the recorder's request and
 * calls Buscar, which runs the engine against that recorder. A finished search replaces "previo";
 * a cancelled one leaves it as the only row.
 */
#include "search/CBusquedaPatron.h"

#include <gtest/gtest.h>

#include "CColeccionPrueba.h"
#include "FrenteGrabador.h"
#include "search/CMotorBusqueda.h"
#include "settings/COpciones.h"

namespace {

const char* const kBuscando = "Buscando el patrón en las imágenes ...";

class CBusquedaPatronTest : public PruebaPorMotor {
protected:
    void SetUp() override {
        PruebaPorMotor::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so without
        // this check the inserts below would run on a database that was never opened.
        if (IsSkipped() || HasFatalFailure()) return;
        frente.peticion.tipo = TipoBusqueda::Patron;
        frente.visible = true;
        base.db.ExecuteSQL("INSERT INTO Resultado VALUES ('previo', 1, 1)");
        base.Imagen("largo", "g",
                    Contorno({10, 80, 35, 60, 20, 90, 45, 70}, {0, 1, 0, 1, 0, 1, 0, 1},
                             {100, 250, 40, 300, 120, 60, 200, 180}));
        base.Imagen("corto", "g", Contorno({45, 70}, {0, 1}, {200, 180}));
        base.Imagen("otro", "g",
                    Contorno({5, 5, 5, 5, 5}, {1, 1, 1, 1, 1}, {900, 900, 900, 900, 900}));
    }

    // The slots are copied into strings while the engine is alive, because the candidate table is
    // reached through it and the engine ends with this function.
    void Buscar() {
        CMotorBusqueda motor(base.db, ajustes, frente);
        ASSERT_TRUE(motor.Buscar());
        slots = DescribirSlots(motor.Candidatos());
        motor.VaciarTablasTrabajo();
    }

    COpciones ajustes = AjustesSql();
    CFrenteGrabador frente;
    std::vector<std::string> slots;
};

TEST_P(CBusquedaPatronTest, EncuentraUnTramoDentroDeUnContornoMasLargoAunqueDeLaVuelta) {
    // Points 7, 8 and 1 of "largo"; the last distance is not compared.
    frente.peticion.modelo = Consulta(Contorno({45, 70, 10}, {0, 1, 0}, {200, 180, 7}));
    Buscar();
    EXPECT_TRUE(frente.mensajes.empty());
    EXPECT_EQ(base.Parecido("largo"), 100);
    EXPECT_LT(base.Parecido("otro"), 100);
    EXPECT_EQ(base.Parecido("corto"), -1);  // fewer points than the pattern
    // "largo" and "otro" take slots; "corto", with 2 points against 3, does not.
    EXPECT_EQ(slots.size(), 2u);
    EXPECT_EQ(frente.estados, (std::vector<std::string>{kBuscando, ""}));
    // Largest order 8: 100 / 8 + 1 = 13 per start position.
    EXPECT_EQ(frente.progresos, (std::vector<int>{0, 13, 26, 39, 52, 65, 78, 91, 100}));
    EXPECT_FALSE(frente.visible);
}

TEST_P(CBusquedaPatronTest, UnPatronTanLargoComoLaImagenLaComparaEnCadaGiro) {
    // This is "largo" read from its fourth point (60, 1, 300) round to its third (35, 0, 40), so
    // only one starting position matches exactly.
    frente.peticion.modelo =
        Consulta(Contorno({60, 20, 90, 45, 70, 10, 80, 35}, {1, 0, 1, 0, 1, 0, 1, 0},
                          {300, 120, 60, 200, 180, 100, 250, 40}));
    Buscar();
    EXPECT_EQ(base.Parecido("largo"), 100);
    EXPECT_EQ(slots, (std::vector<std::string>{"largo/8"}));
}

TEST_P(CBusquedaPatronTest, SoloElGrupoElegido) {
    base.Imagen("ajeno", "h", Contorno({45, 70, 10}, {0, 1, 0}, {200, 180, 100}));
    frente.peticion.grupo = "g";
    frente.peticion.modelo = Consulta(Contorno({45, 70, 10}, {0, 1, 0}, {200, 180, 7}));
    Buscar();
    EXPECT_EQ(base.Parecido("largo"), 100);
    EXPECT_EQ(base.Parecido("ajeno"), -1);
}

TEST_P(CBusquedaPatronTest, LaDistanciaRealLlegaA50000YLaUltimaTambienSeComprueba) {
    frente.peticion.modelo = Consulta(Contorno({45, 70}, {0, 1}, {50000, 7}));
    Buscar();
    EXPECT_TRUE(frente.mensajes.empty());
    const size_t escritas = base.Resultado().size();
    // A two-point pattern fits all three images, including "corto", and "previo" has been
    // replaced.
    ASSERT_EQ(escritas, 3u);

    for (const auto& malos :
         {Contorno({45, 70}, {0, 1}, {50001, 7}), Contorno({45, 70}, {0, 1}, {200, 50001})}) {
        CFrenteGrabador otro;
        otro.peticion = frente.peticion;
        otro.visible = true;
        otro.peticion.modelo = Consulta(malos);
        CMotorBusqueda motor(base.db, ajustes, otro);
        // True even though the value is rejected: the error is reported through the recorder, not
        // through the return value.
        ASSERT_TRUE(motor.Buscar());
        ASSERT_EQ(otro.mensajes.size(), 1u);
        EXPECT_EQ(otro.mensajes[0].texto, "Algún valor de distancia no es válido.");
        EXPECT_EQ(otro.mensajes[0].icono, IconoMensaje::Stop);
        EXPECT_FALSE(otro.mensajes[0].progresoVisible);
        EXPECT_EQ(otro.estados.back(), "");
        EXPECT_EQ(base.Resultado().size(), escritas);
    }
}

TEST_P(CBusquedaPatronTest, CancelarEntreDosPosicionesNoEscribeResultado) {
    frente.peticion.modelo = Consulta(Contorno({45, 70, 10}, {0, 1, 0}, {200, 180, 7}));
    frente.pararEnLectura = 4;  // start, positions 1 and 2, then stop
    Buscar();
    EXPECT_EQ(frente.progresos, (std::vector<int>{0, 13, 26}));
    // Cancelling leaves the searching text as the last status and the bar still visible, unlike a
    // search that ends by itself.
    EXPECT_EQ(frente.estados, (std::vector<std::string>{kBuscando}));
    EXPECT_TRUE(frente.visible);
    ASSERT_EQ(base.Resultado().size(), 1u);
    EXPECT_EQ(base.Resultado()[0].nombre, "previo");
}

TRAZALIA_POR_MOTOR(CBusquedaPatronTest);

}  // namespace
