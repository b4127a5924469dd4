#include "collection/RegistroLote.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "EntornoColeccion.h"
#include "collection/Grupos.h"
#include "collection/Imagenes.h"
#include "collection/Muestras.h"

namespace {

namespace fs = std::filesystem;

class RegistroLoteTest : public ColeccionTest {};

// In order, each file with its own outcome, progress after each one, and the
// same rows whether the analyses ran one by one or in parallel.
TEST_P(RegistroLoteTest, ResultadosEnOrdenYMismasFilasEnParalelo) {
    ASSERT_FALSE(AnadirGrupo(Bd(), "G", "3").has_value());
    auto rutas = GenerarMuestras(Carpeta().Ruta().string(), 12, 96);
    ASSERT_EQ(rutas.size(), 12u);
    DibujarDegradado(Carpeta() / "degradado.bmp");
    rutas.insert(rutas.begin() + 3, Carpeta() / "degradado.bmp");
    const auto opciones = OpcionesPrueba(Carpeta() / "vistas", false);

    std::vector<std::vector<PuntoGuardado>> puntos;
    for (int trabajos : {1, 3}) {
        CRegistro registro(Bd(), opciones, "G");
        std::vector<int> progreso;
        const auto salida =
            RegistrarLote(registro, opciones, rutas, trabajos, [&](int hechos, int total) {
                EXPECT_EQ(total, 13);
                progreso.push_back(hechos);
                return true;
            });
        ASSERT_EQ(salida.size(), rutas.size());
        EXPECT_EQ(progreso.back(), 13);
        EXPECT_TRUE(std::is_sorted(progreso.begin(), progreso.end()));
        for (std::size_t i = 0; i < salida.size(); ++i) {
            EXPECT_EQ(salida[i].ruta, rutas[i]);
            const auto esperado =
                i == 3 ? EstadoRegistro::FalloAnalisis : EstadoRegistro::Registrada;
            EXPECT_EQ(salida[i].resultado.estado, esperado) << rutas[i];
        }
        std::vector<PuntoGuardado> todos;
        for (const auto& ruta : rutas)
            for (auto p : PuntosDeImagen(Bd(), ruta)) {
                p.idPunto = 0;  // numbering starts anew after the deletion
                todos.push_back(p);
            }
        puntos.push_back(todos);
        // A second run over the same files refuses them all as duplicates.
        const auto otra = RegistrarLote(registro, opciones, rutas, trabajos, {});
        EXPECT_EQ(otra[0].resultado.estado, EstadoRegistro::Duplicada);
        ASSERT_EQ(EliminarGrupo(Bd(), "G"), EstadoEliminacion::Eliminado);
        ASSERT_FALSE(AnadirGrupo(Bd(), "G", "3").has_value());
    }
    EXPECT_FALSE(puntos[0].empty());
    EXPECT_TRUE(puntos[0] == puntos[1]);
}

// Cancelled after the third file, one by one or in parallel: the three stay
// registered with their points, and nothing after them was written.
TEST_P(RegistroLoteTest, CancelarEntreFicherosConservaLoRegistrado) {
    ASSERT_FALSE(AnadirGrupo(Bd(), "G", "3").has_value());
    const auto rutas = GenerarMuestras(Carpeta().Ruta().string(), 8, 96);
    const auto opciones = OpcionesPrueba(Carpeta() / "vistas", false);
    for (int trabajos : {1, 3}) {
        CRegistro registro(Bd(), opciones, "G");
        const auto salida = RegistrarLote(registro, opciones, rutas, trabajos,
                                          [](int hechos, int) { return hechos < 3; });
        for (std::size_t i = 0; i < salida.size(); ++i) {
            const bool registrada = i < 3;
            EXPECT_EQ(salida[i].resultado.estado,
                      registrada ? EstadoRegistro::Registrada : EstadoRegistro::NoIntentada);
            EXPECT_EQ(ExisteImagen(Bd(), rutas[i]), registrada) << rutas[i];
            EXPECT_EQ(PuntosDeImagen(Bd(), rutas[i]).empty(), !registrada) << rutas[i];
        }
        ASSERT_EQ(EliminarGrupo(Bd(), "G"), EstadoEliminacion::Eliminado);
        ASSERT_FALSE(AnadirGrupo(Bd(), "G", "3").has_value());
    }
}

TRAZALIA_EN_CADA_BACKEND(RegistroLoteTest);

}  // namespace
