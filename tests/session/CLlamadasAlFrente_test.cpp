// Calls from a worker to the front end's thread: answered there, or broken
// by a close with their fallbacks. The test thread is the front end's thread.

#include "session/CLlamadasAlFrente.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "CColaFrentePrueba.h"
#include "search/CInterfazBusqueda.h"

namespace {

using Filas = std::vector<FilaPunto>;

class LlamadasTest : public ::testing::Test {
protected:
    CColaFrentePrueba cola_;
    CLlamadasAlFrente llamadas_{cola_.Publicador()};
    std::atomic<int> respondidas_{0};  // answers the front end actually gave
};

TEST_F(LlamadasTest, AWorkersCallIsAnsweredOnTheFrontEndsThread) {
    std::thread::id hiloRespuesta;
    int respuesta = 0;
    std::thread trabajador([&] {
        respuesta = llamadas_.Llamar(
            [&] {
                hiloRespuesta = std::this_thread::get_id();
                return 40;
            },
            0);
    });
    cola_.EsperarPublicadas(1);
    cola_.EjecutarPendientes();
    trabajador.join();
    EXPECT_EQ(respuesta, 40);
    EXPECT_EQ(hiloRespuesta, std::this_thread::get_id());
}

// Three workers wait, as the engine does for a question, the point grid and
// the progress position, and the front end closes instead of answering.
TEST_F(LlamadasTest, CloseAnswersEveryPendingCallWithItsFallback) {
    RespuestaMensaje pregunta = RespuestaMensaje::Si;
    Filas puntos = {{"1", "40", "+", "50"}};
    int posicion = 40;
    std::vector<std::thread> trabajadores;
    trabajadores.emplace_back([&] {
        pregunta = llamadas_.Llamar([&] { return ++respondidas_, RespuestaMensaje::Si; },
                                    RespuestaMensaje::No);
    });
    trabajadores.emplace_back(
        [&] { puntos = llamadas_.Llamar([&] { return ++respondidas_, Filas{{}}; }, Filas{}); });
    trabajadores.emplace_back(
        [&] { posicion = llamadas_.Llamar([&] { return ++respondidas_, 40; }, 0); });

    cola_.EsperarPublicadas(3);
    llamadas_.Cerrar();
    for (auto& t : trabajadores) t.join();
    EXPECT_EQ(pregunta, RespuestaMensaje::No);
    EXPECT_TRUE(puntos.empty());
    EXPECT_EQ(posicion, 0);

    cola_.EjecutarPendientes();  // the closed dialog's queue still runs
    EXPECT_EQ(respondidas_.load(), 0);
}

TEST_F(LlamadasTest, AfterTheCloseCallsReturnTheirFallbackWithoutPosting) {
    llamadas_.Cerrar();
    llamadas_.Cerrar();
    ASSERT_TRUE(llamadas_.Cerrado());
    std::thread trabajador([&] {
        EXPECT_EQ(llamadas_.Llamar([&] { return ++respondidas_, true; }, false), false);
        llamadas_.Enviar([&] { ++respondidas_; });
    });
    trabajador.join();
    EXPECT_EQ(llamadas_.Llamar([&] { return ++respondidas_, 40; }, 0), 0);
    EXPECT_EQ(cola_.Publicadas(), 0u);
    EXPECT_EQ(respondidas_.load(), 0);
}

TEST_F(LlamadasTest, OnTheFrontEndsThreadCallsRunAtOnce) {
    EXPECT_EQ(llamadas_.Llamar([] { return std::string("Si"); }, std::string("No")), "Si");
    bool enviada = false;
    llamadas_.Enviar([&] { enviada = true; });
    EXPECT_TRUE(enviada);
    EXPECT_EQ(cola_.Publicadas(), 0u);
}

TEST_F(LlamadasTest, SentTasksRunInOrderUntilTheClose) {
    std::vector<std::string> hechas;  // touched only on this thread
    std::thread trabajador([&] {
        for (const char* t : {"estado", "progreso"}) {
            llamadas_.Enviar([&hechas, t] { hechas.push_back(t); });
        }
    });
    trabajador.join();
    cola_.EjecutarPendientes();
    EXPECT_EQ(hechas, (std::vector<std::string>{"estado", "progreso"}));

    std::thread tardio([&] { llamadas_.Enviar([&hechas] { hechas.push_back("lista"); }); });
    tardio.join();
    llamadas_.Cerrar();
    cola_.EjecutarPendientes();
    EXPECT_EQ(hechas.size(), 2u);
}

}  // namespace
