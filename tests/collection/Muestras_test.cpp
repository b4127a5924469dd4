/*
 * Checks the generated samples by name, by repeatability and by running the real analysis on a
 * whole set.
 */
#include "collection/Muestras.h"

#include <gtest/gtest.h>

#include <set>

#include "EntornoColeccion.h"
#include "collection/AnalisisFichero.h"

namespace {

// The families take turns, six in all: sample 7 is 7 % 6 = 1, the second family, and 7 / 6 + 1 =
// 2, its second member. Sample 996 gives family 0, member 167.
TEST(MuestrasTest, NombresPorFamiliaYMiembro) {
    EXPECT_EQ(NombreMuestra(0, 36), "estrella_01.bmp");
    EXPECT_EQ(NombreMuestra(7, 36), "cruz_02.bmp");
    EXPECT_EQ(NombreMuestra(35, 36), "triangulo_06.bmp");
    EXPECT_EQ(NombreMuestra(996, 1000), "estrella_167.bmp");
}

// Samples 5 and 11 belong to the same family, so members must differ among themselves too.
TEST(MuestrasTest, LaMismaMuestraSaleIgualYLasDemasNo) {
    EXPECT_EQ(DibujarMuestra(5, 64), DibujarMuestra(5, 64));
    EXPECT_NE(DibujarMuestra(5, 64), DibujarMuestra(11, 64));
}

// Every sample of the demo analyses cleanly with the settings' defaults and
// sigma 2, and members of one family have (nearly) the same point count.
TEST(MuestrasTest, TodasSeAnalizanConLosValoresPorDefecto) {
    CCarpetaTemporal carpeta;
    const auto rutas = GenerarMuestras(carpeta.Ruta().string(), 36, 256);
    ASSERT_EQ(rutas.size(), 36u);
    const auto opciones = OpcionesPrueba(carpeta.Ruta().string(), false);
    std::set<int> cuentas[kFamiliasMuestras];
    for (std::size_t i = 0; i < rutas.size(); ++i) {
        const auto d = AnalizarFichero(rutas[i], 2.0f, opciones);
        ASSERT_EQ(d.codigo, 0) << rutas[i];
        EXPECT_GE(d.numPuntos, 2) << rutas[i];
        cuentas[i % kFamiliasMuestras].insert(d.numPuntos);
    }
    // A set is ordered, so last minus first is the family's spread.
    for (const auto& familia : cuentas) EXPECT_LE(*familia.rbegin() - *familia.begin(), 1);
}

}  // namespace
