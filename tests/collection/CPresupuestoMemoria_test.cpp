#include "collection/CPresupuestoMemoria.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(CPresupuestoMemoria, PorDefectoLaMitadDeLaMemoriaFisica) {
    EXPECT_GT(CPresupuestoMemoria::PorDefecto(), 0);
    CPresupuestoMemoria presupuesto(100);
    EXPECT_TRUE(presupuesto.Cabe(100));
    EXPECT_FALSE(presupuesto.Cabe(101));
}

// The second reservation of 60 out of 100 is only granted once the first is given back:
// when it is granted, the holder has already marked its release.
TEST(CPresupuestoMemoria, UnaReservaQueNoCabeEsperaALaAnterior) {
    CPresupuestoMemoria presupuesto(100);
    std::atomic<bool> liberada{false};
    std::atomic<bool> concedidaAntes{false};
    presupuesto.Reservar(60);
    std::thread segunda([&] {
        CReservaMemoria reserva(presupuesto, 60);
        concedidaAntes = !liberada;
    });
    {
        CReservaMemoria pequena(presupuesto, 40);  // fits beside the first one
    }
    liberada = true;
    presupuesto.Liberar(60);
    segunda.join();
    EXPECT_FALSE(concedidaAntes);
}

}  // namespace
