// What the in-memory executor promises beyond the SQL executor's results: it
// writes nothing another search reads, so searches on two connections run at
// once, and a kept snapshot is read again only when the collection changed.

#include <gtest/gtest.h>

#include "CColeccionPrueba.h"
#include "FrenteGrabador.h"
#include "search/CMotorBusqueda.h"
#include "search/memoria/CCacheInstantanea.h"
#include "settings/COpciones.h"

namespace {

class BusquedaEnMemoriaTest : public PruebaPorMotor {
protected:
    void SetUp() override {
        PruebaPorMotor::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_EQ(base.AbrirOtra(otra), 0) << otra.GetErrorText();
        base.Grupo("g");
        base.Imagen("a", "g", Contorno({40, 10}, {0, 1}, {50, 50}));
        base.Imagen("b", "g", Contorno({40, 10, 30}, {0, 1, 0}, {30, 30, 40}));
        frente.peticion.modelo = Consulta(Contorno({40, 10}, {0, 1}, {50, 50}));
        base.db.ExecuteSQL("INSERT INTO Resultado VALUES ('ajeno', 5, 2)");
    }

    COpciones ajustes;
    CFrenteGrabador frente;
    ODatabase otra;
};

TEST_P(BusquedaEnMemoriaTest, DosBusquedasALaVezNoSeEstorbanNiTocanLasTablasCompartidas) {
    CFrenteGrabador otroFrente;
    otroFrente.peticion = frente.peticion;
    CMotorBusqueda primera(base.db, ajustes, frente);
    CMotorBusqueda segunda(otra, ajustes, otroFrente);
    ASSERT_TRUE(primera.Reservar());
    ASSERT_TRUE(segunda.Buscar());
    ASSERT_TRUE(primera.Buscar());
    EXPECT_TRUE(frente.mensajes.empty());
    EXPECT_TRUE(otroFrente.mensajes.empty());
    EXPECT_TRUE(primera.Completada());
    EXPECT_TRUE(segunda.Completada());
    EXPECT_EQ(DescribirSlots(primera.Candidatos()), DescribirSlots(segunda.Candidatos()));
    EXPECT_EQ(base.Entero("SELECT Count(*) AS n FROM PuntoCons", "n"), 0);
    EXPECT_EQ(base.Entero("SELECT Count(*) AS n FROM PuntoM", "n"), 0);
    EXPECT_EQ(base.Entero("SELECT Max(Penalizacion) AS n FROM Imagen", "n"), 0);
    // Each connection sees its own search in Resultado; the shared table keeps its row.
    EXPECT_EQ(base.Parecido("a"), 100);
    EXPECT_EQ(base.Parecido("ajeno"), -1);
    ODatabase tercera;
    ASSERT_EQ(base.AbrirOtra(tercera), 0);
    EXPECT_EQ(tercera.ExecuteSQL("DELETE FROM Resultado WHERE Nombre = 'ajeno'"), 0);
    EXPECT_EQ(tercera.GetRowsProcessed(), 1);
}

TEST_P(BusquedaEnMemoriaTest, LaInstantaneaSeVuelveALeerSoloCuandoLaColeccionCambia) {
    CCacheInstantanea cache;
    const auto buscar = [&] {
        CMotorBusqueda motor(base.db, ajustes, frente);
        motor.UsarCache(&cache);
        EXPECT_TRUE(motor.Buscar());
        return DescribirSlots(motor.Candidatos());
    };
    const auto antes = buscar();
    buscar();
    EXPECT_EQ(cache.Lecturas(), 1);
    // Another connection registers an image of the model's size.
    ASSERT_EQ(otra.ExecuteSQL("INSERT INTO Imagen VALUES ('c', 2, 100, 0, 'g')"), 0);
    ASSERT_EQ(otra.ExecuteSQL("INSERT INTO Punto VALUES (90, 0, 50, 50, 40, 1, 0, 0, 'c')"), 0);
    ASSERT_EQ(otra.ExecuteSQL("INSERT INTO Punto VALUES (91, 1, 50, 50, 10, 2, 0, 0, 'c')"), 0);
    const auto despues = buscar();
    EXPECT_EQ(cache.Lecturas(), 2);
    EXPECT_EQ(despues.size(), antes.size() + 1);
    // A penalty written by a search of the SQL executor is no change.
    ASSERT_EQ(otra.ExecuteSQL("UPDATE Imagen SET Penalizacion = 3"), 0);
    buscar();
    EXPECT_EQ(cache.Lecturas(), 2);
}

TRAZALIA_POR_MOTOR(BusquedaEnMemoriaTest);

}  // namespace
