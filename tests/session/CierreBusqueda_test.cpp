// Closing a dialog-like front end while the search worker waits for its
// answer, on both backends: the close returns and the worker still cleans up.

#include "session/CierreBusqueda.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "CColaFrentePrueba.h"
#include "CColeccionPrueba.h"
#include "FrenteTrabajadorGrabador.h"
#include "search/CTrabajadorBusqueda.h"
#include "session/CLlamadasAlFrente.h"
#include "settings/COpciones.h"

namespace {

// Messages make a round trip to the front end's thread, as a dialog's do;
// everything else is recorded straight away.
class CFrenteConIdaYVuelta : public CFrenteTrabajadorGrabador {
public:
    explicit CFrenteConIdaYVuelta(CLlamadasAlFrente& llamadas) : llamadas_(llamadas) {}

    RespuestaMensaje MostrarMensaje(const Mensaje& m) override {
        const RespuestaMensaje respuesta =
            llamadas_.Llamar([this, m] { return CFrenteTrabajadorGrabador::MostrarMensaje(m); },
                             RespuestaSinUsuario(m));
        respuestas.push_back(respuesta);  // worker thread only; read after the join
        return respuesta;
    }

    std::vector<RespuestaMensaje> respuestas;

private:
    CLlamadasAlFrente& llamadas_;
};

class CierreBusquedaTest : public PruebaPorMotor {
protected:
    int Contar(const std::string& sql) { return base.Entero(sql, "N"); }
    int FilasPuntoCons() { return Contar("SELECT Count(*) AS N FROM PuntoCons"); }
    int FilasPuntoM() { return Contar("SELECT Count(*) AS N FROM PuntoM"); }
    int Penalizaciones() {
        return Contar("SELECT Coalesce(Sum(Penalizacion), 0) AS N FROM Imagen");
    }

    CColaFrentePrueba cola;  // the front end's thread never runs it: it is closing
    CLlamadasAlFrente llamadas{cola.Publicador()};
    CFrenteConIdaYVuelta frente{llamadas};
};

TEST_P(CierreBusquedaTest, ClosingWhileTheWorkerWaitsForAMessageReturnsAndCleansUp) {
    COpciones opciones;
    opciones.ValoresPorDefecto();
    opciones.motor = MotorBusqueda::Sql;  // its working tables show the search midway
    base.Grupo("G");
    const auto modelo = Contorno({30, 60, 20, 45}, {1, 0, 1, 0}, {25, 25, 25, 25});
    base.Imagen("/col/uno.bmp", "G", modelo);
    base.Imagen("/col/dos.bmp", "G",
                Contorno({30, 5, 60, 20, 45}, {1, 0, 1, 0, 1}, {20, 20, 20, 20, 20}));
    frente.opciones.grupo = "G";
    frente.opciones.mejora = false;
    frente.puntos = Filas(modelo);
    // Checked at phase 1's query, once the 5-point image has been reduced.
    frente.puntos[1].curvatura = "05";

    CTrabajadorBusqueda trabajador(base.db, opciones, frente);
    trabajador.PulsarBoton();
    cola.EsperarPublicadas(1);  // the worker now waits for the message's answer
    EXPECT_GT(FilasPuntoCons(), 0);
    EXPECT_GT(Penalizaciones(), 0);

    CerrarBusqueda(trabajador, llamadas);

    EXPECT_FALSE(trabajador.Ocupado());
    EXPECT_EQ(frente.respuestas, std::vector<RespuestaMensaje>{RespuestaMensaje::Aceptar});
    EXPECT_EQ(FilasPuntoCons(), 0);
    EXPECT_EQ(FilasPuntoM(), 0);
    EXPECT_EQ(Penalizaciones(), 0);

    // The box the closed dialog never showed stays unshown, nothing more was
    // asked, and the worker gave the controls back as after any search.
    cola.EjecutarPendientes();
    EXPECT_EQ(cola.Publicadas(), 1u);
    const auto recibidas = frente.Llamadas();
    EXPECT_TRUE(std::none_of(recibidas.begin(), recibidas.end(),
                             [](const std::string& l) { return l.rfind("mensaje:", 0) == 0; }));
    EXPECT_EQ(recibidas.back(), "edicion:1") << ::testing::PrintToString(recibidas);

    CerrarBusqueda(trabajador, llamadas);  // nothing runs now: returns at once
}

TRAZALIA_POR_MOTOR(CierreBusquedaTest);

}  // namespace
