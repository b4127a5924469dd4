#include "collection/RegistroLote.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "EntornoColeccion.h"
#include "analysis/MemoriaAnalisis.h"
#include "collection/Grupos.h"
#include "collection/Imagenes.h"
#include "collection/Muestras.h"
#include "tests/db/support/CFallosInyectados.h"
#include "tests/support/ValorOperacion.h"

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
            for (auto p : Valor(PuntosDeImagen(Bd(), ruta))) {
                p.idPunto = 0;  // numbering starts anew after the deletion
                todos.push_back(p);
            }
        puntos.push_back(todos);
        // A second run over the same files refuses them all as duplicates.
        const auto otra = RegistrarLote(registro, opciones, rutas, trabajos, {});
        EXPECT_EQ(otra[0].resultado.estado, EstadoRegistro::Duplicada);
        ASSERT_FALSE(EliminarGrupo(Bd(), "G").has_value());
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
            EXPECT_EQ(Valor(ExisteImagen(Bd(), rutas[i])), registrada) << rutas[i];
            EXPECT_EQ(Valor(PuntosDeImagen(Bd(), rutas[i])).empty(), !registrada) << rutas[i];
        }
        ASSERT_FALSE(EliminarGrupo(Bd(), "G").has_value());
        ASSERT_FALSE(AnadirGrupo(Bd(), "G", "3").has_value());
    }
}

// With a budget that holds one picture at a time, three workers register everything
// as one does: each waits for the memory of the others instead of failing.
TEST_P(RegistroLoteTest, UnPresupuestoDeUnaImagenBastaEnParalelo) {
    ASSERT_FALSE(AnadirGrupo(Bd(), "G", "3").has_value());
    const auto rutas = GenerarMuestras(Carpeta().Ruta().string(), 6, 96);
    const auto opciones = OpcionesPrueba(Carpeta() / "vistas", false);
    std::int64_t mayor = 0;
    for (const auto& ruta : rutas) mayor = std::max(mayor, MemoriaAnalisis(ruta).value());
    CRegistro registro(Bd(), opciones, "G", mayor);
    for (const auto& f : RegistrarLote(registro, opciones, rutas, 3, {}))
        EXPECT_EQ(f.resultado.estado, EstadoRegistro::Registrada) << f.ruta;
}

// A database that fails every statement (a lost connection, a full disk) stops the
// batch at the first write: one failure, the rest not tried, nothing written.
TEST_P(RegistroLoteTest, UnFalloDeLaBaseDetieneElLote) {
    ASSERT_FALSE(AnadirGrupo(Bd(), "G", "3").has_value());
    const auto rutas = GenerarMuestras(Carpeta().Ruta().string(), 6, 96);
    const auto opciones = OpcionesPrueba(Carpeta() / "vistas", false);
    for (int trabajos : {1, 3}) {
        CRegistro registro(Bd(), opciones, "G");
        std::vector<RegistroFichero> salida;
        {
            CFallosInyectados fallos(Bd(), 1, true);
            salida = RegistrarLote(registro, opciones, rutas, trabajos, {});
        }
        ASSERT_EQ(salida.size(), rutas.size());
        EXPECT_EQ(salida[0].resultado.estado, EstadoRegistro::FalloEscritura) << trabajos;
        for (std::size_t i = 1; i < salida.size(); ++i)
            EXPECT_EQ(salida[i].resultado.estado, EstadoRegistro::NoIntentada) << trabajos;
        EXPECT_TRUE(Valor(ImagenesDeGrupo(Bd(), "G")).empty());
    }
}

// A path given twice is written once: the rows of one lot go together, and the
// second copy shows up as the duplicate it is.
TEST_P(RegistroLoteTest, UnaRutaDosVecesEnUnLote) {
    ASSERT_FALSE(AnadirGrupo(Bd(), "G", "3").has_value());
    auto rutas = GenerarMuestras(Carpeta().Ruta().string(), 3, 96);
    rutas.insert(rutas.begin() + 2, rutas[0]);
    const auto opciones = OpcionesPrueba(Carpeta() / "vistas", false);
    for (int trabajos : {1, 3}) {
        CRegistro registro(Bd(), opciones, "G");
        const auto salida = RegistrarLote(registro, opciones, rutas, trabajos, {});
        const std::vector<EstadoRegistro> esperados{
            EstadoRegistro::Registrada, EstadoRegistro::Registrada, EstadoRegistro::Duplicada,
            EstadoRegistro::Registrada};
        for (std::size_t i = 0; i < salida.size(); ++i)
            EXPECT_EQ(salida[i].resultado.estado, esperados[i]) << i << " " << trabajos;
        EXPECT_EQ(Valor(ImagenesDeGrupo(Bd(), "G")).size(), 3u);
        ASSERT_FALSE(EliminarGrupo(Bd(), "G").has_value());
        ASSERT_FALSE(AnadirGrupo(Bd(), "G", "3").has_value());
    }
}

// A batch longer than a server's lot, with one statement failing, whichever it is: each
// file that says Registrada has all its points, every other file has no rows.
TEST_P(RegistroLoteTest, UnFalloEnCualquierSentenciaDejaCadaFicheroEnteroONada) {
    ASSERT_FALSE(AnadirGrupo(Bd(), "G", "3").has_value());
    const auto rutas = GenerarMuestras(Carpeta().Ruta().string(), 66, 96);
    const auto opciones = OpcionesPrueba(Carpeta() / "vistas", false);
    std::map<std::string, std::size_t> puntos;
    int sentencias = 0;
    {
        CRegistro registro(Bd(), opciones, "G");
        CFallosInyectados contar(Bd(), 0);
        RegistrarLote(registro, opciones, rutas, 1, {});
        sentencias = contar.Sentencias();
    }
    for (const auto& ruta : rutas) puntos[ruta] = Valor(PuntosDeImagen(Bd(), ruta)).size();
    EXPECT_GT(sentencias, 8);
    for (int n = 1; n <= sentencias; ++n) {
        ASSERT_FALSE(EliminarGrupo(Bd(), "G").has_value());
        ASSERT_FALSE(AnadirGrupo(Bd(), "G", "3").has_value());
        CRegistro registro(Bd(), opciones, "G");
        std::vector<RegistroFichero> salida;
        {
            CFallosInyectados fallo(Bd(), n);
            salida = RegistrarLote(registro, opciones, rutas, 1, {});
        }
        for (const auto& f : salida) {
            const bool registrada = f.resultado.estado == EstadoRegistro::Registrada;
            EXPECT_EQ(Valor(PuntosDeImagen(Bd(), f.ruta)).size(), registrada ? puntos[f.ruta] : 0)
                << "statement " << n << ", " << f.ruta;
            EXPECT_EQ(Valor(ExisteImagen(Bd(), f.ruta)), registrada) << "statement " << n;
        }
    }
}

TRAZALIA_EN_CADA_BACKEND(RegistroLoteTest);

}  // namespace
