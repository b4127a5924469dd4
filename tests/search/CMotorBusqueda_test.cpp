/*
 * Checks that one search at a time owns the working tables of a database, whichever connection it
 * comes from. The fixture opens a second connection to the same database, so two engines can
 * compete for the reservation. An engine takes it with Reservar, or within Buscar, and gives it up
 * through Liberar or its destructor. An engine that was refused must leave the owner's rows and
 * penalties as they are.
 */
#include "search/CMotorBusqueda.h"

#include <gtest/gtest.h>

#include "CColeccionPrueba.h"
#include "FrenteGrabador.h"
#include "settings/COpciones.h"

namespace {

class CMotorBusquedaTest : public PruebaPorMotor {
protected:
    void SetUp() override {
        PruebaPorMotor::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be tested here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_EQ(base.AbrirOtra(otra), 0) << otra.GetErrorText();
        frente.peticion.modelo = std::vector<PuntoConsulta>{{40, 0, 50}, {10, 1, 50}};
        base.Imagen("a", "g", {{40, 0, 50, 500}, {10, 1, 50, 500}});
    }

    ODatabase otra;
    COpciones ajustes = AjustesSql();
    CFrenteGrabador frente;
};

TEST_P(CMotorBusquedaTest, UnaSegundaBusquedaEnLaMismaBaseSeRechazaSinTocarLaPrimera) {
    CFrenteGrabador frentePrimera;
    frentePrimera.peticion = frente.peticion;
    CMotorBusqueda primera(base.db, ajustes, frentePrimera);
    ASSERT_TRUE(primera.Reservar());
    // The running search's working rows.
    base.db.ExecuteSQL("INSERT INTO PuntoCons VALUES (1, 0, 50, 40, 1, 'a')");
    base.db.ExecuteSQL("UPDATE Imagen SET Penalizacion = 7");

    CMotorBusqueda segunda(otra, ajustes, frente);
    EXPECT_FALSE(segunda.Buscar());
    ASSERT_EQ(frente.mensajes.size(), 1u);
    EXPECT_EQ(frente.mensajes[0].texto, CMotorBusqueda::kMensajeOtraBusqueda);
    EXPECT_EQ(frente.mensajes[0].icono, IconoMensaje::Advertencia);
    EXPECT_EQ(frente.mensajes[0].titulo, "Trazalia");
    EXPECT_TRUE(frente.estados.empty());
    EXPECT_EQ(segunda.Candidatos(), nullptr);
    // Without the reservation this call must delete nothing: the row and the penalty of 7 belong
    // to the first engine.
    segunda.VaciarTablasTrabajo();
    EXPECT_EQ(base.Entero("SELECT Count(*) AS C FROM PuntoCons", "C"), 1);
    EXPECT_EQ(base.Entero("SELECT Penalizacion FROM Imagen", "Penalizacion"), 7);

    // The tables are emptied while the reservation is still held; after Liberar another engine may
    // already be filling them.
    primera.VaciarTablasTrabajo();
    primera.Liberar();
    EXPECT_TRUE(segunda.Reservar());
    EXPECT_FALSE(primera.Reservar());
}

TEST_P(CMotorBusquedaTest, LaReservaSeDevuelveAlDestruirElMotor) {
    {
        CFrenteGrabador frentePrimera;
        CMotorBusqueda primera(base.db, ajustes, frentePrimera);
        ASSERT_TRUE(primera.Reservar());
        EXPECT_TRUE(primera.Reservar());  // a second call is harmless
    }
    CMotorBusqueda segunda(otra, ajustes, frente);
    EXPECT_TRUE(segunda.Buscar());
    EXPECT_TRUE(frente.mensajes.empty());
    EXPECT_EQ(base.Resultado().size(), 1u);
}

TEST_P(CMotorBusquedaTest, UnaConexionCerradaTambienLibera) {
    ODatabase tercera;
    ASSERT_EQ(base.AbrirOtra(tercera), 0);
    CFrenteGrabador frenteTercera;
    // Held by pointer so that the engine can be destroyed before the connection it refers to is
    // closed.
    auto motor = std::make_unique<CMotorBusqueda>(tercera, ajustes, frenteTercera);
    ASSERT_TRUE(motor->Reservar());
    // The temporary engine dies at the end of the statement, so the refused attempt leaves nothing
    // behind for the later one.
    EXPECT_FALSE(CMotorBusqueda(otra, ajustes, frente).Reservar());
    motor.reset();
    tercera.Close();
    EXPECT_TRUE(CMotorBusqueda(otra, ajustes, frente).Reservar());
}

TRAZALIA_POR_MOTOR(CMotorBusquedaTest);

}  // namespace
